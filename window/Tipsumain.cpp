#include "Tipsumain.h"

#include "Accessibility.h"
#include "Application.h"
#include "BoxPlacement.h"
#include "Failures.h"
#include "Messages.h"
#include "PileKeys.h"
#include "Texts.h"
#include "WindowIconPixels.h"
#include "Words.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QShortcut>
#include <QSize>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace tipsu {

namespace {

const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);

// The table's drawing, in picture pixels.
constexpr QSize CardArea(80, 100);       // a card picture: a table pile, a hand card
constexpr QSize StockArea(102, 122);     // a stock's stack of backs
constexpr int CardBack = 0;              // the back's picture in ilKuvat
constexpr QPoint TableCountAt(19, 75);   // a table pile's count, on its card
constexpr int CardsPerBack = 5;          // a stock shows one back for every five cards
constexpr QPoint BottomBackAt(0, 22);    // a stock's first back
constexpr int BackStep = 2;              // each back this far right of and above the last
constexpr QPoint CountOnBack(19, 68);    // a stock's count, from its top back's corner
constexpr int UnitsStep = 22;            // the units digit right of the tens
constexpr int SingleDigitShift = 9;      // a lone digit right of where a pair begins
constexpr QPoint OrdinalAt(20, 64);      // the "1." "2." "3." sticker on a hand card
constexpr int MarkerAbove = 5;           // the turn marker above its stock's top edge

// Where the i-th back of a stock lies, 0 at the bottom.
constexpr QPoint BackAt(int i)
{
    return BottomBackAt + QPoint(BackStep * i, -BackStep * i);
}

// One size of the window icon as a pixmap over the pixels compiled into the
// game. They are already what the X window's icon property holds (ARGB32,
// opaque), so the pixmap keeps them in that form rather than the screen's:
// nothing is converted now, and offering the icon copies them as they stand.
QPixmap IconPixmap(const art::WindowIconPicture& picture)
{
    const QImage pixels(reinterpret_cast<const uchar*>(picture.pixels), picture.size, picture.size,
                        static_cast<qsizetype>(picture.size) * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(pixels, Qt::NoFormatConversion);
}

// The window icon at its own 32 pixels, offered with the window.
QIcon FirstWindowIcon()
{
    for (const art::WindowIconPicture& picture : art::WindowIconPictures())
        if (picture.size == 32)
            return QIcon(IconPixmap(picture));
    return {};
}

// The window icon at every size the icon theme has, each the same cherries
// on white, so that a dock or a task switcher shows it crisp rather than
// enlarged from 32 pixels.
QIcon WindowIcon()
{
    QIcon icon;
    for (const art::WindowIconPicture& picture : art::WindowIconPictures())
        icon.addPixmap(IconPixmap(picture));
    return icon;
}

// On X the sizes go straight into the window's _NET_WM_ICON, as the table
// already holds them. Given as a QIcon, Qt's X window would copy every size
// out of its pixmap and again into a list of its own before sending it:
// 0.7 MB of fresh memory and its page faults, for the same bytes. False where
// there is no X connection or the server takes no request that long; the
// icon then goes through Qt.
bool SetIconProperty(WId window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || window == 0)
        return false;
    const std::span<const std::uint32_t> property = art::WindowIconProperty();
    // The request's own 24 bytes, in the 4-byte units the limit counts.
    constexpr std::size_t RequestHeader = 6;
    if (property.size() + RequestHeader > xcb_get_maximum_request_length(connection))
        return false;
    static constexpr char Name[] = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name), nullptr);
    if (reply == nullptr)
        return false;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom,
                        XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(property.size()), property.data());
    xcb_flush(connection);
    return true;
}

}  // namespace

TfrmMain::TfrmMain(RandomSource& random, QWidget* parent)
    : QWidget(parent),
      announcer(new Announcer(this)),
      ilKuvat(QStringLiteral("cards"), 7, QSize(80, 100)),
      ilNumbers(QStringLiteral("digits"), 10, QSize(20, 25)),
      ilArial(QStringLiteral("ordinals"), 3, QSize(40, 32)),
      random_(random),
      rules_(guarded_, random_),
      narrator_(*announcer, rules_.State())
{
    InstallAccessibility();
    setWindowTitle(QString::fromUtf8(AppTitle));
    // The 32-pixel icon comes with the window; the theme's other sizes are
    // offered once the first frame is on the screen (OfferAllIconSizes).
    setWindowIcon(FirstWindowIcon());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(DesignFont("MS Sans Serif", 11, false));
    resize(ClientWidth, ClientHeight);
    move(DesignLeft, DesignTop);

    CreateControls();
    WireEvents();
    MakeAccessible();
    MakeKeys();
    MakeSpeechKeys();
    Alku();
    // Every box leaves the table piles in view, covers no player where it
    // can help it, and as little of the rest of the table as it can;
    // measured once the labels and hand cards have their sizes.
    QList<QRect> table;
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             bvlKuviot, lblVuoro, imAbout, btnUusi, btnPass, btnStop, btnNew, btnHelp, btnQuit})
        table.append(control->geometry());
    QList<QRect> players;
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             imMe, imPlayer1, imPlayer2, imPlayer3, imPikku1, imPikku2, imPikku3, imPikku4, lblNimi1, lblNimi2,
             lblNimi3})
        players.append(control->geometry());
    SetBoxSurroundings(this, {bvlKuviot->geometry()}, table + players, players);
    // Where the design's place would leave part of the window off a small or
    // enlarged screen, it comes in as far as it must; the frame is known
    // once the window is shown (FitOnScreen below).
    if (const QScreen* screen = this->screen())
        move(tipsu::FitOnScreen(screen->availableGeometry(), QRect(pos(), size())));
}

void TfrmMain::KeepOnScreen()
{
    // A Wayland compositor places windows itself, and tells no client where.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QScreen* screen = this->screen();
    if (screen == nullptr || isMaximized() || isFullScreen())
        return;
    const QRect frame = frameGeometry();
    QRect room = screen->availableGeometry();
    // At a scale that is not whole the frame's borders are a fraction of a
    // logical pixel, which the frame's logical size rounds away.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio))
        room.adjust(0, 0, -1, -1);
    const QPoint fitted = tipsu::FitOnScreen(room, frame);
    if (fitted != frame.topLeft())
        move(pos() + (fitted - frame.topLeft()));
}

bool TfrmMain::event(QEvent* e)
{
    if (e->type() == QEvent::Paint && !allIconSizesOffered_) {
        allIconSizesOffered_ = true;
        QTimer::singleShot(0, this, &TfrmMain::OfferAllIconSizes);
        // By the first paint the window manager has framed the window.
        QTimer::singleShot(0, this, &TfrmMain::KeepOnScreen);
    }
    return QWidget::event(e);
}

void TfrmMain::OfferAllIconSizes()
{
    if (!SetIconProperty(winId()))
        setWindowIcon(WindowIcon());
}

void TfrmMain::CreateControls()
{
    // Created in stacking order: a later sibling is drawn over an earlier one,
    // and the push buttons come last, above every picture and label. Each
    // control carries its name, so that tests and tools can find it.
    auto image = [this](const char* name, int x, int y, int w, int h) {
        auto* control = new ImageControl(this);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(x, y, w, h);
        return control;
    };
    auto label = [this](const char* name, int x, int y, const QFont& font, const QColor& color, int height) {
        auto* control = new Label(this);
        control->setObjectName(QLatin1String(name));
        control->setFont(font);
        control->SetTextColor(color);
        control->SetDesignHeight(height);
        control->move(x, y);
        return control;
    };

    playStatus = new PlayStatus(this);
    playStatus->setObjectName(QStringLiteral("playStatus"));

    bvlKuviot = new Bevel(this);
    bvlKuviot->setObjectName(QStringLiteral("bvlKuviot"));
    bvlKuviot->setGeometry(128, 160, 289, 129);
    imMe = image("imMe", 224, 304, 102, 122);
    imPlayer3 = image("imPlayer3", 448, 168, 102, 122);
    imKuvio3 = image("imKuvio3", 320, 176, 80, 100);
    imKuvio2 = image("imKuvio2", 232, 176, 80, 100);
    imKuvio1 = image("imKuvio1", 144, 176, 80, 100);
    imPlayer1 = image("imPlayer1", 0, 136, 102, 122);
    imPlayer2 = image("imPlayer2", 208, 32, 102, 122);
    imPikku4 = image("imPikku4", 328, 336, 80, 100);
    imPikku3 = image("imPikku3", 472, 296, 80, 100);
    imPikku2 = image("imPikku2", 312, 72, 80, 100);
    imPikku1 = image("imPikku1", 24, 264, 80, 100);
    for (ImageControl* small : {imPikku4, imPikku3, imPikku2, imPikku1})
        small->SetStretch(true);

    const QFont markerFont = DesignFont("Times New Roman", 32, false);
    lblVuoro = label("lblVuoro", 8, 376, markerFont, Qt::black, 36);
    lblVuoro->SetCaption(QStringLiteral("Vuoro"));

    imAbout = new ImageControl(this);
    imAbout->setObjectName(QStringLiteral("imAbout"));
    imAbout->move(520, 408);
    imAbout->SetAutoSize(true);
    imAbout->SetPicture(BakedImage("about.png"));

    const QFont nameFont = DesignFont("Bookman Old Style", 32, false);
    lblNimi1 = label("lblNimi1", 8, 104, nameFont, Grey, 39);
    lblNimi2 = label("lblNimi2", 208, 0, nameFont, Grey, 39);
    lblNimi3 = label("lblNimi3", 424, 136, nameFont, Grey, 39);

    const QFont buttonFont = DesignFont("MS Sans Serif", 16, true);
    auto button = [this, &buttonFont](const char* name, int x, int y, int w, int h, const char* caption) {
        auto* control = new QPushButton(QString::fromUtf8(caption), this);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(x, y, w, h);
        control->setFont(buttonFont);
        return control;
    };
    btnUusi = button("btnUusi", 120, 312, 97, 41, "Uusi kortti");
    btnPass = button("btnPass", 120, 368, 97, 41, "Passaa");
    btnStop = button("btnStop", 440, 8, 113, 25, "Keskeytä peli");
    btnNew = button("btnNew", 440, 40, 113, 25, "Uusi peli");
    btnHelp = button("btnHelp", 440, 72, 113, 25, "Ohjeet");
    btnQuit = button("btnQuit", 440, 104, 113, 25, "Ulos");
    setTabOrder(btnUusi, btnPass);
    setTabOrder(btnPass, btnStop);
    setTabOrder(btnStop, btnNew);
    setTabOrder(btnNew, btnHelp);
    setTabOrder(btnHelp, btnQuit);

    Ticker = new Timer(this);
    Ticker->setObjectName(QStringLiteral("Ticker"));
    Ticker->SetInterval(500);
    Ticker->SetEnabled(true);
}

void TfrmMain::WireEvents()
{
    connect(imKuvio1, &ImageControl::clicked, this, &TfrmMain::Kuva1);
    connect(imKuvio2, &ImageControl::clicked, this, &TfrmMain::Kuva2);
    connect(imKuvio3, &ImageControl::clicked, this, &TfrmMain::Kuva3);
    connect(imAbout, &ImageControl::clicked, this, &TfrmMain::AboutText);
    connect(btnUusi, &QPushButton::clicked, this, &TfrmMain::Paina);
    connect(btnPass, &QPushButton::clicked, this, &TfrmMain::btnPassClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmMain::btnStopClick);
    connect(btnNew, &QPushButton::clicked, this, &TfrmMain::btnNewClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmMain::btnHelpClick);
    connect(btnQuit, &QPushButton::clicked, this, &TfrmMain::btnQuitClick);
    connect(Ticker, &Timer::tick, this, &TfrmMain::DoThings);
}

void TfrmMain::MakeAccessible()
{
    // The piles, the hand cards and the turn marker are named as they are
    // drawn; these are the names that nothing draws.
    for (ImageControl* clickable : {imKuvio1, imKuvio2, imKuvio3, imAbout})
        SetPressable(clickable, true);
    imAbout->setAccessibleName(QStringLiteral("Tietoja pelistä"));
    const std::array<ImageControl*, SeatCount> hands{imPikku1, imPikku2, imPikku3, imPikku4};
    for (int seat = 0; seat < SeatCount; ++seat)
        hands[static_cast<size_t>(seat)]->setAccessibleName(HandCardName(seat, NoCard, 0));
    for (QPushButton* button : {btnUusi, btnPass, btnStop, btnNew, btnHelp, btnQuit})
        PressOnReturn(button);
}

void TfrmMain::MakeKeys()
{
    auto key = [this](const QKeySequence& sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, this);
        // A held key acts once, as a held mouse button does.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    const std::array<ImageControl*, TablePileCount> piles{imKuvio1, imKuvio2, imKuvio3};
    new PileKeys(this, piles);
    key(QKeySequence(Qt::Key_F1), [this] { btnHelp->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { btnNew->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { btnQuit->click(); });
    tableFocus = new TableFocus(this, piles, btnUusi, btnPass, {btnStop, btnNew, btnHelp, btnQuit},
                                [this](const QString& sentence) { announcer->AddAside(sentence); });

    keyTips = new KeyTips(this);
    for (size_t i = 0; i < piles.size(); ++i)
        keyTips->Set(piles[i], QStringLiteral("Pino %1 (näppäin %1)").arg(i + 1));
    // The play buttons and the stop have no key of their own: the arrows
    // or Tab reach them, and Space presses them.
    keyTips->Set(btnUusi, QStringLiteral("Uusi kortti (nuolet ja välilyönti)"));
    keyTips->Set(btnPass, QStringLiteral("Passaa (nuolet ja välilyönti)"));
    keyTips->Set(btnStop, QStringLiteral("Keskeytä peli (sarkain ja välilyönti)"));
    keyTips->Set(btnNew, QStringLiteral("Uusi peli (Ctrl+N)"));
    keyTips->Set(btnHelp, QStringLiteral("Ohjeet (F1)"));
    keyTips->Set(btnQuit, QStringLiteral("Ulos (Ctrl+Q)"));
}

void TfrmMain::MakeSpeechKeys()
{
    // In a box, T says first what the box is about to do, and R says the
    // box again, whatever was said since it opened.
    new SpeechKeys(
        this,
        [this] {
            QString status = StatusSentence(rules_.State());
            if (openBox_ != nullptr && openBox_->payoutSeat >= 0)
                status = PayoutPendingSentence(openBox_->payoutSeat) + QLatin1Char(' ') + status;
            announcer->Add(status);
        },
        [this] {
            const QString again = openBox_ != nullptr ? openBox_->speech : announcer->LastSpoken();
            if (!again.isEmpty())
                announcer->Add(again);
        },
        [this] { announcer->Add(StocksSentence(rules_.State())); });
}

void TfrmMain::Alku()
{
    random_.SeedRandom();
    lblNimi1->SetCaption(FromUtf8(OpponentNames[0]));
    lblNimi2->SetCaption(FromUtf8(OpponentNames[1]));
    lblNimi3->SetCaption(FromUtf8(OpponentNames[2]));
    pileImages = {imKuvio1, imKuvio2, imKuvio3, imPlayer1, imPlayer2, imPlayer3, imMe,
                  imPikku1, imPikku2, imPikku3, imPikku4};
    PrepareHandCards();
    Handle(&Rules::StartFirstGame);
}

void TfrmMain::PrepareHandCards()
{
    // The pictures are made at the design size before the controls shrink, so
    // each stays an 80 x 100 picture shown at half size, and keeps its silver
    // pen and brush for every later blank.
    for (int seat = 0; seat < SeatCount; ++seat) {
        ImageControl* small = HandPicture(seat);
        small->SetPenColor(Silver);
        small->SetBrushColor(Silver);
        small->Rectangle(0, 0, CardArea.width(), CardArea.height());
    }
    for (int seat = 0; seat < SeatCount; ++seat) {
        ImageControl* small = HandPicture(seat);
        small->resize(CardArea.width() / 2, small->height());
    }
    for (int seat = 0; seat < SeatCount; ++seat) {
        ImageControl* small = HandPicture(seat);
        small->resize(small->width(), CardArea.height() / 2);
    }
}

void TfrmMain::ShowPiles()
{
    for (int pile = 0; pile < TablePileCount; ++pile)
        ShowPile(pile, 1);
    for (int pile = TablePileCount; pile < PileCount; ++pile)
        ShowPile(pile, 0);
}

void TfrmMain::ShowPile(std::int32_t pile, std::int32_t style)
{
    ImageControl* control = pileImages[static_cast<size_t>(pile)];
    const TableState& s = rules_.State();
    const int n = s.pileSize[pile];
    control->SetPenColor(Silver);
    control->SetBrushColor(Silver);
    if (style == 1) {
        if (n > 0)
            control->Draw(ilKuvat, s.Top(pile), 0, 0);
        else
            control->Rectangle(0, 0, CardArea.width(), CardArea.height());
        if (n > 0)
            ShowNumber(*control, TableCountAt.x(), TableCountAt.y(), n);
    } else {
        control->Rectangle(0, 0, StockArea.width(), StockArea.height());
        const int backs = (n + CardsPerBack - 1) / CardsPerBack;
        for (int i = 0; i < backs; ++i)
            control->Draw(ilKuvat, CardBack, BackAt(i).x(), BackAt(i).y());
        if (n > 0) {
            const QPoint count = BackAt(backs - 1) + CountOnBack;
            ShowNumber(*control, count.x(), count.y(), n);
        }
    }
    control->RepaintNow();
    SetAccessibleNameIfChanged(control, PileName(pile, n, s.Top(pile)));
}

void TfrmMain::ShowNumber(ImageControl& control, int x, int y, int number) const
{
    if (number >= 10) {
        control.Draw(ilNumbers, number / 10, x, y);
        control.Draw(ilNumbers, number % 10, x + UnitsStep, y);
    } else {
        control.Draw(ilNumbers, number, x + SingleDigitShift, y);
    }
}

void TfrmMain::ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal)
{
    ImageControl* control = HandPicture(seat);
    control->Draw(ilKuvat, card, 0, 0);
    control->Draw(ilArial, ordinal, OrdinalAt.x(), OrdinalAt.y());
    control->RepaintNow();
    SetAccessibleNameIfChanged(control, HandCardName(seat, card, ordinal));
}

void TfrmMain::ClearHandCard(std::int32_t seat)
{
    // The silver pen and brush are the ones set at start-up.
    HandPicture(seat)->Rectangle(0, 0, CardArea.width(), CardArea.height());
    SetAccessibleNameIfChanged(HandPicture(seat), HandCardName(seat, NoCard, 0));
}

void TfrmMain::MoveTurnMarker(std::int32_t seat)
{
    const ImageControl* stock = PileImage(StockOf(seat));
    lblVuoro->move(stock->x(), stock->y() - MarkerAbove);
    SetAccessibleNameIfChanged(lblVuoro, TurnMarkerName(seat));
}

void TfrmMain::SetTurnMarkerVisible(bool visible)
{
    lblVuoro->setVisible(visible);
}

void TfrmMain::ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat)
{
    // The box is game speech: the move that led to it (for a payout, whose
    // it is), its text as a reader should hear it and the keys it asks for
    // are one text to the reader, given as the box opens, so that the reader
    // keeps it with the rest.
    const QString shown = QString::fromStdString(text);
    const QString spoken = kind == MessageKind::Rules ? FromUtf8(texts::RulesSpoken) : Readable(shown);
    announcer->Add(spoken);
    if (const QString keys = KeysFor(kind, rules_.State()); !keys.isEmpty())
        announcer->Add(keys);
    const QList<QRect> keep = KeepInView(Parts(), kind, seat);
    OpenBox box{announcer->Take(), kind == MessageKind::Payout ? seat : -1};
    announcer->Add(box.speech);
    announcer->SayNow();
    const OpenBox* outer = std::exchange(openBox_, &box);
    struct Closed {
        TfrmMain& window;
        const OpenBox* outer;
        ~Closed() { window.openBox_ = outer; }
    } closed{*this, outer};
    tipsu::ShowMessage(this, shown, keep, BoxSpeech::GameTold, spoken);
}

TableParts TfrmMain::Parts() const
{
    TableParts parts;
    parts.piles = bvlKuviot->geometry();
    const std::array<const Label*, 3> names{lblNimi1, lblNimi2, lblNimi3};
    for (std::int32_t at = 0; at < SeatCount; ++at) {
        QList<QRect>& area = parts.seats[static_cast<size_t>(at)];
        area = {PileImage(StockOf(at))->geometry(), HandPicture(at)->geometry()};
        if (at != HumanSeat)
            area.append(names[static_cast<size_t>(at)]->geometry());
        if (at == rules_.State().turn && lblVuoro->isVisible())
            area.append(lblVuoro->geometry());
    }
    parts.playButtons = {btnUusi->geometry(), btnPass->geometry()};
    return parts;
}

bool TfrmMain::AskYesNo(const std::string& question)
{
    return tipsu::AskYesNo(this, QString::fromStdString(question),
                           FromUtf8(texts::ConfirmCaption));
}

void TfrmMain::SetPlayButtonsEnabled(bool enabled)
{
    tableFocus->SetPlayButtonsEnabled(enabled, rules_.State().gameOn == 0, playStatus,
                                      [this](std::function<void()> then) { announcer->Then(std::move(then)); });
}

bool TfrmMain::TickerEnabled() const
{
    return Ticker->Enabled();
}

void TfrmMain::SetTickerEnabled(bool enabled)
{
    Ticker->SetEnabled(enabled);
}

void TfrmMain::Handle(void (Rules::*handler)())
{
    const Narrator::Mark before = narrator_.Save();
    try {
        const GameCode game;
        (rules_.*handler)();
    } catch (const std::exception& error) {
        RecoverFrom(&error, before);
    } catch (...) {
        RecoverFrom(nullptr, before);
    }
}

void TfrmMain::Tell(const PlayEvent& event)
{
    narrator_.Tell(event);
}

void TfrmMain::RecoverFrom(const std::exception* error, const Narrator::Mark& before) noexcept
{
    // Out of the game's own code again: a second failure while reporting
    // the first ends the program cleanly, as one inside Qt does.
    const QtCalls qt;
    try {
        // Nothing of a failed move is spoken.
        narrator_.RollBack(before);
        WriteTechnicalLine(error);
        // The table behind the box is the one the rules hold, and the timer
        // runs where a computer opponent is to move.
        rules_.ShowTable();
        Application::ShowError(ErrorBoxText(error));
    } catch (...) {
        EndCleanly(UnexpectedEnd);
    }
}

QString TfrmMain::TableStateText() const
{
    const TableState& s = rules_.State();
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(s.gameOn)
                       .arg(s.turn)
                       .arg(s.cardInHand)
                       .arg(s.handCard)
                       .arg(s.drawnThisTurn)
                       .arg(rules_.TurnMarkerShown() ? 1 : 0)
                       .arg(rules_.PlayButtonsOn() ? 1 : 0);
    for (int pile = 0; pile < PileCount; ++pile)
        text += QStringLiteral(" %1:%2").arg(s.pileSize[pile]).arg(s.Top(pile));
    return text;
}

void TfrmMain::CloseMainWindow()
{
    close();
}

}  // namespace tipsu
