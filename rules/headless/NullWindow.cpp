/*
 * Keeps the latest message text and counts the messages that refuse a move.
 */
#include "NullWindow.h"

namespace tipsu::headless {

void NullWindow::ShowMessage(const std::string& text, MessageKind kind, std::int32_t /*seat*/)
{
    lastMessage_ = text;
    if (IsMoveRefusal(kind))
        ++refusals_;
}

}  // namespace tipsu::headless
