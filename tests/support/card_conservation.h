#pragma once
#include <optional>
#include <string>

class CardPool;
class SwapDeck;
class StorageCard;

namespace Harness {

// The deck's invariant at rest and in flight: each of the 52 values lies exactly once in the
// supply, on the board, on the swap pile, among the played cards or in the storage slot, and
// no card object is listed twice. The first breach found, described; nothing when it holds.
std::optional<std::string> CardConservationFault(const CardPool& pool, const SwapDeck& deck,
                                                 const StorageCard* storage);

}  // namespace Harness
