/*
 * Turns calls from the rules into strings in log, whose order is the order of the calls. A message
 * also adds its kind and seat to shown, and a question takes its reply from the front of answers.
 */
#include "RecordingWindow.h"

namespace tipsu::headless {

void RecordingWindow::ShowPile(std::int32_t pile, std::int32_t style)
{
    log.push_back("ShowPile(" + std::to_string(pile) + "," + std::to_string(style) + ")");
}

void RecordingWindow::ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal)
{
    log.push_back("ShowHandCard(" + std::to_string(seat) + "," + std::to_string(card) + "," +
                  std::to_string(ordinal) + ")");
}

void RecordingWindow::ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat)
{
    log.push_back(Msg(text));
    shown.push_back({kind, seat});
    // The entries match those of shown by index only if watched was set before the first message.
    if (watched) {
        Sizes sizes;
        for (std::int32_t pile = 0; pile < PileCount; ++pile)
            sizes[static_cast<std::size_t>(pile)] = watched->pileSize[pile];
        sizesAtMessage.push_back(sizes);
    }
}

bool RecordingWindow::AskYesNo(const std::string& question)
{
    log.push_back(Ask(question));
    if (answers.empty()) {
        UnscriptedQuestion(question);
        return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void RecordingWindow::SetTickerEnabled(bool enabled)
{
    ticker = enabled;
    log.push_back(enabled ? "Ticker(on)" : "Ticker(off)");
}

std::vector<std::string> RecordingWindow::Messages() const
{
    // Cuts off the prefix and the closing parenthesis: "ShowMessage(Hei)" has 16 characters, so 16
    // - 12 - 1 = 3 are kept.
    const std::string_view prefix = "ShowMessage(";
    std::vector<std::string> texts;
    for (const std::string& entry : log)
        if (entry.starts_with(prefix))
            texts.push_back(entry.substr(prefix.size(), entry.size() - prefix.size() - 1));
    return texts;
}

// Empties the records only; answers, ticker and watched stay as they are.
void RecordingWindow::Clear()
{
    log.clear();
    sizesAtMessage.clear();
    events.clear();
    shown.clear();
}

}  // namespace tipsu::headless
