/*
 * Checks Result through small producers. Half and Check return either an Error or a value, Make
 * returns a derived pointer as a pointer to its base, and Failure is a reason type that carries a
 * kind.
 */
#include "common/result/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

result::Result<int> Half(int n) {
    // The text argument deduces Error<std::string>, which picks Result<int>'s failure constructor.
    if (n % 2 != 0) return result::Error(std::to_string(n) + " is odd");
    // A bare int converts implicitly through the value constructor.
    return n / 2;
}

TEST(ResultTest, CarriesTheValueOrTheReason) {
    const auto half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.value_or(-1), 4);

    const auto odd = Half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error(), "7 is odd");
    EXPECT_EQ(odd.value_or(-1), -1);
}

TEST(ResultTest, AStringValueIsNoReason) {
    // Only an Error wrapper selects the failure constructor, so text passed directly becomes the
    // value even though T and E are both strings.
    const result::Result<std::string> value("text");
    const result::Result<std::string> failure(result::Error("why"));
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "text");
    ASSERT_FALSE(failure);
    EXPECT_EQ(failure.error(), "why");
}

struct Base {
    virtual ~Base() = default;
    virtual int Id() const { return 1; }
};
struct Derived : Base {
    int Id() const override { return 2; }
};

result::Result<std::unique_ptr<Base>> Make(bool ok) {
    if (!ok) return result::Error("none");
    // unique_ptr<Derived> becomes the value because unique_ptr<Base> is constructible from it.
    return std::make_unique<Derived>();
}

TEST(ResultTest, HoldsMoveOnlyValuesMadeOfOtherTypes) {
    auto made = Make(true);
    ASSERT_TRUE(made);
    EXPECT_EQ((*made)->Id(), 2);
    // Dereferencing the rvalue picks the && overload, which moves the pointer out of `made` and
    // leaves a null pointer in its place.
    std::unique_ptr<Base> taken = *std::move(made);
    EXPECT_EQ(taken->Id(), 2);
    EXPECT_EQ(Make(false).error(), "none");
}

result::Result<void> Check(bool ok) {
    if (!ok) return result::Error("refused");
    // `{}` default-constructs Result<void>, whose failure flag starts false.
    return {};
}

TEST(ResultTest, VoidResultIsSuccessOrReason) {
    EXPECT_TRUE(Check(true));
    const auto refused = Check(false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "refused");
}

enum class Kind { kMissing, kLocked };
struct Failure {
    Kind kind;
    std::string message;
};

TEST(ResultTest, AReasonMayCarryAKind) {
    // Error deduces Error<Failure>, and the struct is moved into the reason.
    const result::Result<int, Failure> failed = result::Error(Failure{Kind::kLocked, "locked"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, Kind::kLocked);
    EXPECT_EQ(failed.error().message, "locked");
    const result::Result<void, Failure> done;
    EXPECT_TRUE(done);
}

}  // namespace
