#pragma once
// The main window of the game. It owns every control and picture, draws the
// table when the rules ask it to and forwards every click and tick to the
// rules object; it makes no game decision of its own.
//
// Beside it, main.cpp; below it in window/, each folder a library of its own:
// toolkit/ the small layer on Qt 6 Widgets that it is drawn with (ImageList,
// ImageControl, EvenScaling, Label, Bevel, Timer), boxes/ the modal boxes and
// where they open, access/ the keys, accessible names and speech, program/
// the application object, the checked environment and the failure rule.

#include "Accessibility.h"
#include "Bevel.h"
#include "GuardedWindow.h"
#include "ImageControl.h"
#include "ImageList.h"
#include "KeepInView.h"
#include "KeyTips.h"
#include "Label.h"
#include "TableFocus.h"
#include "Speech.h"
#include "Timer.h"

#include "RandomSource.h"
#include "Rules.h"
#include "WindowOps.h"

#include <QPushButton>
#include <QWidget>
#include <array>

namespace tipsu {

class TfrmMain : public QWidget, public WindowOps {
    Q_OBJECT
    // The rules' table in one line, for tools and tests that compare the
    // screen with it from outside: see TableStateText().
    Q_PROPERTY(QString tableState READ TableStateText)
public:
    // The window's client area: the design's 600 x 480 less the 4-pixel
    // frame and 19-pixel caption that a window manager now draws itself.
    static constexpr int ClientWidth = 592;
    static constexpr int ClientHeight = 453;
    static constexpr int DesignLeft = 188;
    static constexpr int DesignTop = 101;

    // The window deals with the random source its maker hands it: the game
    // passes the clock-seeded one, a test a fixed seed or a script. The
    // source must outlive the window.
    explicit TfrmMain(RandomSource& random, QWidget* parent = nullptr);

    Rules& GameRules() { return rules_; }
    const TableState& State() const { return rules_.State(); }
    // "gameOn turn cardInHand handCard drawnThisTurn marker buttons" and then
    // each pile 0..6 as "size:top", all separated by spaces; marker is 1
    // while the rules show the turn marker, buttons 1 while they enable the
    // play buttons.
    QString TableStateText() const;
    // The picture controls by pile index 0..6, and 7 + seat for the small
    // card-in-hand pictures.
    ImageControl* PileImage(int index) const { return pileImages[static_cast<size_t>(index)]; }
    ImageControl* HandPicture(int seat) const { return PileImage(PileCount + seat); }

    // Window operations the rules call.
    void ShowPiles() override;
    void ShowPile(std::int32_t pile, std::int32_t style) override;
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override;
    void ClearHandCard(std::int32_t seat) override;
    void MoveTurnMarker(std::int32_t seat) override;
    void SetTurnMarkerVisible(bool visible) override;
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override;
    bool AskYesNo(const std::string& question) override;
    void SetPlayButtonsEnabled(bool enabled) override;
    bool TickerEnabled() const override;
    void SetTickerEnabled(bool enabled) override;
    void CloseMainWindow() override;
    void Tell(const PlayEvent& event) override;

    // Draws a count of 1..99 with the digit pictures, its reference corner at (x, y).
    void ShowNumber(ImageControl& control, int x, int y, int number) const;

    // The controls, under the names the game knows them by; what each holds:
    //   imPlayer1..3  the stocks of seats 0..2 (Tipsu, Rontti, Gunhilde);
    //                 imMe is the human's stock, seat 3
    //   imKuvio1..3   the table piles 0..2; imPikku1..4 the hand cards of
    //                 seats 0..3, shown at half size
    //   btnUusi       "Uusi kortti": draws a card; btnNew "Uusi peli" deals
    //                 a new game
    //   lblVuoro      the turn marker, "Vuoro"
    //   ilArial       the "1." "2." "3." stickers of a hand card, not a font
    Bevel* bvlKuviot;
    ImageControl* imMe;
    ImageControl* imPlayer3;
    ImageControl* imKuvio3;
    ImageControl* imKuvio2;
    ImageControl* imKuvio1;
    ImageControl* imPlayer1;
    ImageControl* imPlayer2;
    ImageControl* imPikku4;
    ImageControl* imPikku3;
    ImageControl* imPikku2;
    ImageControl* imPikku1;
    Label* lblVuoro;
    ImageControl* imAbout;
    Label* lblNimi1;
    Label* lblNimi2;
    Label* lblNimi3;
    QPushButton* btnUusi;
    QPushButton* btnPass;
    QPushButton* btnStop;
    QPushButton* btnNew;
    QPushButton* btnHelp;
    QPushButton* btnQuit;
    Timer* Ticker;
    // The focus that runs nothing, and the voice of the table.
    PlayStatus* playStatus;
    Announcer* announcer;
    // The arrows between the table piles, and the ring round the focus.
    TableFocus* tableFocus;
    // Each button's and table pile's key, shown on hovering.
    KeyTips* keyTips;

    ImageList ilKuvat;
    ImageList ilNumbers;
    ImageList ilArial;

public slots:
    void Paina() { Handle(&Rules::Paina); }
    void Kuva1() { Handle(&Rules::Kuva1); }
    void Kuva2() { Handle(&Rules::Kuva2); }
    void Kuva3() { Handle(&Rules::Kuva3); }
    void btnPassClick() { Handle(&Rules::btnPassClick); }
    void DoThings() { Handle(&Rules::DoThings); }
    void btnStopClick() { Handle(&Rules::btnStopClick); }
    void btnNewClick() { Handle(&Rules::btnNewClick); }
    void btnQuitClick() { Handle(&Rules::btnQuitClick); }
    void btnHelpClick() { Handle(&Rules::btnHelpClick); }
    void AboutText() { Handle(&Rules::AboutText); }

protected:
    bool event(QEvent* e) override;

private:
    // Runs one handler of the rules as the game's own code (Failures.h). An
    // exception it throws is shown in the error box here, before it could
    // cross Qt's event delivery, which is built without exceptions and would
    // leak or lose state on the way; the window is then put back in step
    // with the rules.
    void Handle(void (Rules::*handler)());
    void RecoverFrom(const std::exception* error, const Narrator::Mark& before) noexcept;
    void CreateControls();
    void WireEvents();
    // The creation handler: seeds the generator, names the opponents,
    // prepares the small pictures and deals the first game.
    void Alku();
    // Gives the window manager the icon at every size of the icon theme. It
    // waits for the first frame: sending the 362 kB of the seven larger sizes
    // to the X server would otherwise delay it.
    void OfferAllIconSizes();
    // Brings the whole window, frame included, onto the screen's room for
    // windows where it runs off it, moving it no further than that.
    void KeepOnScreen();
    void PrepareHandCards();
    // Screen-reader names and keyboard presses for the controls.
    void MakeAccessible();
    // The keys that do what a click does: 1, 2, 3 on the table piles, F1,
    // Ctrl+N and Ctrl+Q on their commands; the arrows, Space and Return on
    // the piles.
    void MakeKeys();
    // The parts of the table a box may speak of, where they stand now.
    TableParts Parts() const;
    // T tells the table, P the stocks and R says the last text again (in a
    // box, the box's); none touches the game.
    void MakeSpeechKeys();

    // The box open over the window: what was said as it opened, and the
    // seat whose payout it is, or -1.
    struct OpenBox {
        QString speech;
        std::int32_t payoutSeat = -1;
    };
    const OpenBox* openBox_ = nullptr;

    std::array<ImageControl*, 11> pileImages{};
    bool allIconSizesOffered_ = false;
    RandomSource& random_;
    GuardedWindow guarded_{*this};
    Rules rules_;
    Narrator narrator_;
};

}  // namespace tipsu
