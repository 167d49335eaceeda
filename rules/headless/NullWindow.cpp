#include "NullWindow.h"

#include "Texts.h"

#include <string_view>

namespace tipsu::headless {

void NullWindow::ShowMessage(const std::string& text)
{
    lastMessage_ = text;
    for (std::string_view refusal : texts::Refusals)
        if (text == refusal)
            ++refusals_;
}

}  // namespace tipsu::headless
