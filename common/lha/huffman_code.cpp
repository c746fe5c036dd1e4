#include "common/lha/huffman_code.h"

#include <algorithm>
#include <numeric>

namespace lha {

namespace {

// The depth of every leaf of a Huffman tree over `weights` (at least two, in increasing order),
// unlimited. With the leaves sorted, the inner nodes are made in increasing order of weight too,
// so two queues replace the heap.
std::vector<unsigned> LeafDepths(const std::vector<std::uint64_t>& weights) {
    const std::size_t leaves = weights.size();
    const std::size_t nodes = 2 * leaves - 1;
    std::vector<std::uint64_t> weight(weights);
    weight.resize(nodes);
    std::vector<std::size_t> parent(nodes, 0);
    std::size_t nextLeaf = 0;
    std::size_t nextInner = leaves;
    auto lightest = [&](std::size_t made) {
        if (nextLeaf < leaves && (nextInner >= made || weight[nextLeaf] <= weight[nextInner])) {
            return nextLeaf++;
        }
        return nextInner++;
    };
    for (std::size_t made = leaves; made < nodes; ++made) {
        const std::size_t a = lightest(made);
        const std::size_t b = lightest(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
    }
    // Nodes are numbered after their children, so the depths follow from the root down.
    std::vector<unsigned> depth(nodes, 0);
    for (std::size_t n = nodes - 1; n-- > 0;) depth[n] = depth[parent[n]] + 1;
    depth.resize(leaves);
    return depth;
}

}  // namespace

int SingleSymbol(std::span<const std::uint32_t> frequencies) {
    int found = -1;
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
        if (frequencies[s] == 0) continue;
        if (found >= 0) return -1;
        found = static_cast<int>(s);
    }
    return found;
}

std::vector<std::uint8_t> BuildCodeLengths(std::span<const std::uint32_t> frequencies,
                                           unsigned longest) {
    std::vector<std::uint8_t> lengths(frequencies.size(), 0);
    std::vector<std::size_t> used;
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
        if (frequencies[s] != 0) used.push_back(s);
    }
    if (used.size() < 2) return lengths;

    // Least frequent first; equal frequencies by falling symbol number, so that read backwards
    // the list gives the most frequent symbols, lowest number first, the shortest codes.
    std::sort(used.begin(), used.end(), [&](std::size_t a, std::size_t b) {
        return frequencies[a] != frequencies[b] ? frequencies[a] < frequencies[b] : a > b;
    });
    std::vector<std::uint64_t> weights;
    weights.reserve(used.size());
    for (std::size_t s : used) weights.push_back(frequencies[s]);
    const std::vector<unsigned> depth = LeafDepths(weights);

    // Count the leaves per length, the too-long ones put at the longest length; then restore a
    // complete code: each step takes one leaf from the longest length and moves a shorter leaf
    // one level down beside a new one, which lowers the Kraft sum by one unit.
    std::vector<std::uint32_t> count(longest + 1, 0);
    for (unsigned d : depth) ++count[std::min(d, longest)];
    std::uint64_t kraft = 0;
    for (unsigned len = 1; len <= longest; ++len) {
        kraft += std::uint64_t{count[len]} << (longest - len);
    }
    while (kraft > (std::uint64_t{1} << longest)) {
        --count[longest];
        for (unsigned len = longest - 1; len > 0; --len) {
            if (count[len] != 0) {
                --count[len];
                count[len + 1] += 2;
                break;
            }
        }
        --kraft;
    }
    // The shortest lengths to the most frequent symbols.
    std::size_t next = used.size();
    for (unsigned len = 1; len <= longest; ++len) {
        for (std::uint32_t k = 0; k < count[len]; ++k) {
            lengths[used[--next]] = static_cast<std::uint8_t>(len);
        }
    }
    return lengths;
}

std::vector<std::uint16_t> CanonicalCodes(std::span<const std::uint8_t> lengths) {
    std::vector<std::uint32_t> count(kLongestCode + 2, 0);
    for (std::uint8_t len : lengths) ++count[len];
    count[0] = 0;
    std::vector<std::uint32_t> next(kLongestCode + 2, 0);
    for (unsigned len = 1; len <= kLongestCode; ++len) {
        next[len + 1] = (next[len] + count[len]) << 1;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) codes[s] = static_cast<std::uint16_t>(next[lengths[s]]++);
    }
    return codes;
}

}  // namespace lha
