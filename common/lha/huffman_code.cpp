#include "common/lha/huffman_code.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace lha {

namespace {

// The depth of every leaf of a Huffman tree over `weights` (at least two of them), unlimited.
std::vector<unsigned> LeafDepths(const std::vector<std::uint64_t>& weights) {
    const std::size_t leaves = weights.size();
    std::vector<std::size_t> parent(2 * leaves - 1, 0);
    using Node = std::pair<std::uint64_t, std::size_t>;  // weight, node number
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    for (std::size_t i = 0; i < leaves; ++i) queue.emplace(weights[i], i);
    std::size_t next = leaves;
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[a.second] = parent[b.second] = next;
        queue.emplace(a.first + b.first, next++);
    }
    // Nodes are numbered after their children, so the depths follow from the root down.
    std::vector<unsigned> depth(next, 0);
    for (std::size_t n = next - 1; n-- > 0;) depth[n] = depth[parent[n]] + 1;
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

    // Most frequent first; equal frequencies by symbol, so the result does not depend on the
    // queue's order of ties.
    std::stable_sort(used.begin(), used.end(),
                     [&](std::size_t a, std::size_t b) { return frequencies[a] > frequencies[b]; });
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
    std::size_t next = 0;
    for (unsigned len = 1; len <= longest; ++len) {
        for (std::uint32_t k = 0; k < count[len]; ++k) {
            lengths[used[next++]] = static_cast<std::uint8_t>(len);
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
