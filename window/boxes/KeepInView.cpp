#include "KeepInView.h"

#include "TableState.h"

namespace tipsu {

QList<QRect> KeepInView(const TableParts& table, MessageKind kind, std::int32_t seat)
{
    QList<QRect> keep{table.piles};
    if (IsMoveRefusal(kind)) {
        // What a refusal speaks of: the card in hand and the moves at hand.
        keep.append(table.seats[static_cast<size_t>(HumanSeat)]);
        keep.append(table.playButtons);
        return keep;
    }
    if (IsPlayOutcome(kind) && seat >= 0 && seat < SeatCount)
        keep.append(table.seats[static_cast<size_t>(seat)]);
    return keep;
}

}  // namespace tipsu
