#include "Rk.ABCSynRichEdit.h"

#include "Nbx4.Exception.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.HeldText.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.TextDecode.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.BuildInputs.h"
#include "Rk.ABCSynHighlighter.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace {

// Frees the score buffers replaced by earlier builds as soon as the user's next key, click or wheel
// turn comes in. Keys typed while a large score rebuilds wait in the window system's queue, and Qt
// hands all of them over before the zero-time event that frees the replaced score: each waiting key
// would keep one more whole score alive and build its own in memory fresh from the system. An input
// event from the window system comes straight from an event loop, where (as at the zero-time event)
// the handler that replaced a score has returned.
class TRetiredBufferRelease : public QObject
{
public:
    TRetiredBufferRelease(QObject *AParent, std::function<void()> ARelease)
        : QObject(AParent)
        , FRelease(std::move(ARelease))
    {
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->spontaneous()) {
            switch (AEvent->type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::InputMethod:
                FRelease();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void()> FRelease;
};

const QString NbxHeaderMark = QStringLiteral("NBX-ABC");

// A text that holds a character the text document would take for a line break (in a comment,
// say) keeps it: the document holds a stand-in in its place (MyUtils.HeldText.h).

// CR LF and a lone LF become CR, the line end inside the control.
QString ToCRLineEnds(QString AText)
{
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    AText.replace(u'\n', u'\r');
    return AText;
}

QString FirstLineOf(const QString &AText)
{
    const qsizetype Pos = AText.indexOf(u'\r');
    return Pos < 0 ? AText : AText.left(Pos);
}

// A score file's text (ScoreFile_Read): by its byte-order mark, else UTF-8 or GB18030; of a file that
// reads as two plausible texts, the reading offered first. An invalid sequence is a failure rather
// than a replacement character, so a damaged file is never half read. A file over the size limit is
// not read at all.
bool ReadScoreFile(const QString &AFileName, QString &AText, QString &AError)
{
    TrecNbx4ScoreFileReadings AReadings;
    if (!ScoreFile_Read(AFileName, AReadings, AError)) return false;
    AText = ToCRLineEnds(std::move(AReadings.Text));
    return true;
}

// The text has a line that opens a section of the score (".Options" … ".Page").
bool HoldsASection(const QString &AText)
{
    for (const QStringView ALine : QStringView(AText).split(u'\r')) {
        const QString AName = TNbx4ABCBuffer::GetSectionName(ALine.toString());
        if (AName.isEmpty()) continue;
        for (const QString &ASection : ABC_SectionNames())
            if (QString::compare(ASection, AName, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Sets a style code over a range clipped to the text.
void Paint(std::vector<uint8_t> &AStyles, const TRkRange &ARange, uint8_t AStyle)
{
    if (ARange.IsInvalidOrEmpty()) return;
    const int64_t Count = static_cast<int64_t>(AStyles.size());
    const int64_t First = ARange.StartIndex;
    const int64_t End = std::min<int64_t>(First + ARange.Length, Count);
    for (int64_t i = First; i < End; ++i) AStyles[size_t(i)] = AStyle;
}

struct TTokenStyle
{
    TNbx4ABCTokenType TokenType;
    uint8_t Style;
};

// Token kinds a pass does not name keep the look of the earlier passes.
template <size_t N>
void PaintTokens(
    std::vector<uint8_t> &AStyles, const TNbx4ABCTokenInfoItemArray &ATokens, const std::array<TTokenStyle, N> &ATable)
{
    for (const TrecNbx4ABCTokenInfoItem &T : ATokens) {
        for (const TTokenStyle &S : ATable) {
            if (S.TokenType != T.aType) continue;
            Paint(AStyles, T.ABCTextRange, S.Style);
            break;
        }
    }
}

constexpr uint8_t SectionNameStyle = ascNavy | ascBold;

constexpr std::array<TTokenStyle, 2> OptionTokenStyles {{{ttOpionName, ascFuchsia}, {ttOptionValue, ascBlue}}};

constexpr std::array<TTokenStyle, 5> FontTokenStyles {{
    {ttFontUsage, ascFuchsia},
    {ttString, ascBlue},
    {ttNumber, ascBlue | ascBold},
    {ttBool, ascNavy},
    {ttFontStyle, ascBlack},
}};

constexpr std::array<TTokenStyle, 14> VoiceTokenStyles {{
    {ttControlOptions, ascBlack},
    {ttBarline_Pure_Barline, ascFuchsia},
    {ttAccompMarker, ascFuchsia},
    {ttKeyAndMeters, ascFuchsia},
    {ttBarline_FangZi, ascFuchsia | ascBold},
    {ttText, ascFuchsia | ascBold},
    {ttReturn, ascMaroon | ascBold},
    {ttNote_Pitches, ascBlue | ascBold},
    {ttNote_Duration, ascSkyBlue | ascBold},
    {ttNote_Grace, ascGreen},
    {ttNote_Articulations, ascGreen},
    {ttNote_ArcStartings, ascPurple | ascBold},
    {ttNote_ArcEndings, ascPurple | ascBold},
    {ttReserved, ascDefault},
}};

constexpr std::array<TTokenStyle, 16> AttachmentTokenStyles {{
    {ttGeneral, ascBlue},
    {ttNumber, ascBlue},
    {ttNoteSubStyle, ascBlue},
    {ttAttachBranchAutoAlign, ascBlue},
    {ttAttachBranchVoice, ascBlue},
    {ttAttachBranchLyrics, ascBlue},
    {ttBool, ascBlue | ascBold},
    {ttOffset, ascBlue | ascBold},
    {ttRotate, ascBlue | ascBold},
    {ttLineSymbolContinueStyle, ascBlue | ascBold},
    {ttSectionItemName, ascFuchsia},
    {ttFontUsage, ascFuchsia},
    {ttAttachOftenTypeName, ascFuchsia},
    {ttHorzLocation, ascGreen | ascBold},
    {ttString, ascGreen},
    {ttOcupy, ascPurple},
}};

constexpr std::array<TTokenStyle, 3> TitleTokenStyles {{
    {ttTitleItemName, ascFuchsia},
    {ttTitleItemText, ascGreen | ascBold},
    {ttNumber, ascGreen},
}};

constexpr std::array<TTokenStyle, 6> PageTokenStyles {{
    {ttGeneral, ascBlue},
    {ttNumber, ascBlue},
    {ttSectionItemName, ascFuchsia},
    {ttFontUsage, ascFuchsia},
    {ttPageLocation, ascGreen | ascBold},
    {ttString, ascMaroon},
}};

constexpr std::array<TTokenStyle, 2> LyricTokenStyles {{
    {ttBarlinesAndNotesToSkip, ascPurple},
    {ttPureLyric, ascGreen},
}};

// The look of every text position, pass by pass; a later pass wins where ranges overlap.
std::vector<uint8_t> ComputeStyles(const TNbx4ABCBuffer *ABuffer, int32_t ALength, bool bAllSilverFirst)
{
    std::vector<uint8_t> S(size_t(std::max(ALength, 0)), bAllSilverFirst ? ascSilver : ascDefault);
    if (!ABuffer) return S;
    const TNbx4ABCBuffer &B = *ABuffer;

    for (const TRkRange &R : B.CommentRangeArray) Paint(S, R, ascGreen | ascItalic);

    Paint(S, B.Section_Options.ABCTextRange_SectionName, SectionNameStyle);
    for (const auto &Item : B.Section_Options.Buffer) PaintTokens(S, Item.Header.TokenItems, OptionTokenStyles);

    Paint(S, B.Section_Fonts.ABCTextRange_SectionName, SectionNameStyle);
    for (const auto &Item : B.Section_Fonts.Buffer) PaintTokens(S, Item.Header.TokenItems, FontTokenStyles);

    Paint(S, B.Section_Title.ABCTextRange_SectionName, SectionNameStyle);
    PaintTokens(S, B.Section_Title.TokenItems, TitleTokenStyles);

    Paint(S, B.Section_Voice.ABCTextRange_SectionName, SectionNameStyle);
    Paint(S, B.Section_Voice.PrefixRange, ascFuchsia);
    for (const auto &Item : B.Section_Voice.Buffer)
        if (Item) PaintTokens(S, Item->TokenItems, VoiceTokenStyles);

    Paint(S, B.Section_Lyrics.ABCTextRange_SectionName, SectionNameStyle);
    for (const auto &Verse : B.Section_Lyrics.VerseBuffer) {
        Paint(S, Verse.VersePrefix.Header.ABCTextRange, ascFuchsia);
        for (const auto &Item : Verse.LyricsArray) PaintTokens(S, Item.Header.TokenItems, LyricTokenStyles);
    }

    Paint(S, B.Section_Attachments.ABCTextRange_SectionName, SectionNameStyle);
    for (const auto &Item : B.Section_Attachments.Buffer)
        PaintTokens(S, Item.ParseInfo.TokenItems, AttachmentTokenStyles);

    Paint(S, B.Section_Page.ABCTextRange_SectionName, SectionNameStyle);
    for (const auto &Item : B.Section_Page.Buffer) PaintTokens(S, Item.ParseInfo.TokenItems, PageTokenStyles);
    return S;
}

// The spans where ANew differs from AOld, as replacements of AOld from its start to its end: only
// the lines that differ, where both texts hold as many lines between their common start and end.
std::vector<TrecNbx4ABCTextReplaceItem> DifferingSpans(const QString &AOld, const QString &ANew)
{
    std::vector<TrecNbx4ABCTextReplaceItem> Spans;
    ABC_Text_ForEachDifferingSpan(AOld, ANew, [&Spans](qsizetype AStart, QStringView AOldPart, QStringView ANewPart) {
        TrecNbx4ABCTextReplaceItem Item;
        Item.Initialize(TRkRange::Create(int32_t(AStart), int32_t(AOldPart.size())), ANewPart.toString());
        Spans.push_back(std::move(Item));
    });
    return Spans;
}


// Where a range of the text stands after the user's edits (each in the text as it stood then), or
// nothing where an edit removed or wrote inside it. Text put in at the range's start moves it; text
// put in at its end leaves it where it is.
template <class TEdits>
std::optional<TRkRange> FollowRange(TRkRange ARange, const TEdits &AEdits)
{
    for (const auto &E : AEdits) {
        if (ARange.StartIndex + ARange.Length <= E.Position && !(ARange.Length == 0 && E.Position == ARange.StartIndex))
            continue;
        if (ARange.StartIndex >= E.Position + E.Removed) {
            ARange.StartIndex += E.Added - E.Removed;
            continue;
        }
        return std::nullopt;
    }
    return ARange;
}

// A place in the text after the user's edits: inside a span an edit removed it goes to the edit;
// text put in right at it comes after it.
template <class TEdits>
int32_t FollowPosition(int32_t APos, const TEdits &AEdits)
{
    for (const auto &E : AEdits) {
        if (APos <= E.Position) continue;
        APos = APos >= E.Position + E.Removed ? APos + E.Added - E.Removed : E.Position;
    }
    return APos;
}

// Where, after all the edits, the first edit that wrote over ARange stands (ARange's own place where
// none did).
template <class TEdits>
int32_t WhereTheEditStands(TRkRange ARange, const TEdits &AEdits)
{
    if (!ARange.IsValid()) return 0;
    for (size_t i = 0; i < AEdits.size(); ++i) {
        const auto &E = AEdits[i];
        const std::optional<TRkRange> AMoved = FollowRange(ARange, std::span(&E, 1));
        if (AMoved) {
            ARange = *AMoved;
            continue;
        }
        return FollowPosition(E.Position, std::span(AEdits).subspan(i + 1));
    }
    return ARange.StartIndex;
}

TRkRange BasicRange(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    return B.Basic_CheckIndex(AIndex) ? B.GetABCTextRangeFromBasicSymbol(B.Basic_GetSymbol(AIndex)) : TRkRange::Invalid();
}

// The basic symbol whose text starts at APos.
std::optional<int32_t> BasicStartingAt(const TNbx4SimpleBuffer &B, int32_t APos)
{
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i)
        if (BasicRange(B, i).StartIndex == APos) return i;
    return std::nullopt;
}

// The basic symbol at or after APos: the first whose text reaches past it.
std::optional<int32_t> BasicAtOrAfter(const TNbx4SimpleBuffer &B, int32_t APos)
{
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
        const TRkRange R = BasicRange(B, i);
        if (R.IsValid() && R.StartIndex + std::max(R.Length, 1) > APos) return i;
    }
    return std::nullopt;
}

} // namespace

// The page's caret, selection and highlight name symbols by their place in the score built before.
// Over a build of text the user typed they follow their symbols as a text editor's marks follow
// typed text: by the text of each, taken from the last good build and carried through the user's
// edits themselves.
struct TRkABCSynRichEdit::TTypedMarks
{
    bool bSymbols = false; // the score had basic symbols
    TRkRange StartSymbol = TRkRange::Invalid();
    TRkRange EndSymbol = TRkRange::Invalid();
    bool bStartRight = false;
    bool bEndRight = false;
    bool bSelection = false;
    TRkRange Span = TRkRange::Invalid(); // the selection's text, from its first symbol to its last
    enum THighlightKind : uint8_t
    {
        hkNone,
        hkBasic,
        hkAttach,
        hkPage
    } HighlightKind = hkNone;
    TRkRange HighlightText = TRkRange::Invalid();
    // An attachment: its kind, and how many of that kind with the same text come before it.
    TNbx4SymbolType AttachType = sbstNone;
    int32_t AttachNth = 0;
};

namespace {

// The items of an attachment kind whose text is ARange (several items may share a text: a whole
// arc and its halves, the marks of one note), in their order.
template <class F>
void ForEachAttachWithText(const TNbx4SimpleBuffer &B, TNbx4SymbolType AType, F AOnItem)
{
    for (int32_t i = 0; i < B.Attach_GetCount(); ++i) {
        const TNbx4Symbol *S = B.Attach_GetSymbol(i);
        if (!S || S->SymbolType() != AType) continue;
        if (!AOnItem(i, B.GetABCTextRangeFromAttachIndex(i, TGPPointF {}))) return;
    }
}

} // namespace

void TRkABCSynRichEdit::TakeTypedMarks(const TNbx4SimpleBuffer &B)
{
    FTypedMarks = std::make_unique<TTypedMarks>();
    TTypedMarks &M = *FTypedMarks;
    const TrecNbx4Selection &ASelection = B.InternalStatus.Selection;
    M.bSymbols = B.Basic_GetCount() > 0;
    M.StartSymbol = BasicRange(B, ASelection.CaretPos_Start.BasicIndex);
    M.EndSymbol = BasicRange(B, ASelection.CaretPos_End.BasicIndex);
    M.bStartRight = ASelection.CaretPos_Start.bRight;
    M.bEndRight = ASelection.CaretPos_End.bRight;
    M.bSelection = !ASelection.IsEmpty();
    if (M.bSelection) {
        const TRkRange ASelected = ASelection.GetBasicIndexRange();
        const TRkRange AFirst = BasicRange(B, ASelected.StartIndex);
        const TRkRange ALast = BasicRange(B, std::min(ASelected.StartIndex + ASelected.Length, B.Basic_GetCount()) - 1);
        if (AFirst.IsValid() && ALast.IsValid())
            M.Span = TRkRange::Create(AFirst.StartIndex, ALast.StartIndex + ALast.Length - AFirst.StartIndex);
    }
    const TrecNbx4Highlight &AHighlight = B.InternalStatus.Highlight;
    if (AHighlight.IsBasic()) {
        M.HighlightKind = TTypedMarks::hkBasic;
        M.HighlightText = BasicRange(B, AHighlight.BasicIndex);
    } else if (const TNbx4Symbol *S = B.Attach_GetSymbol(AHighlight.AttachIndex); S && AHighlight.IsAttach()) {
        M.HighlightKind = TTypedMarks::hkAttach;
        M.AttachType = S->SymbolType();
        M.HighlightText = B.GetABCTextRangeFromAttachIndex(AHighlight.AttachIndex, TGPPointF {});
        ForEachAttachWithText(B, M.AttachType, [&M, &AHighlight](int32_t i, const TRkRange &R) {
            if (i >= AHighlight.AttachIndex) return false;
            if (R == M.HighlightText) ++M.AttachNth;
            return true;
        });
    } else if (B.PageBuffer_CheckIndex(AHighlight.PageSymbolIndex)) {
        M.HighlightKind = TTypedMarks::hkPage;
        M.HighlightText = B.GetABCTextRangeFromPageSymbolIndex(AHighlight.PageSymbolIndex);
    }
}

// The marks on the score built from the typed text. A caret whose symbol the user typed over goes
// to the symbol at or after the edit; a selection or highlight whose symbols were typed over is
// cleared, and so is one whose symbol the new score no longer has at its place. What was cleared.
uint8_t TRkABCSynRichEdit::PutTypedMarks(const TNbx4SimpleBuffer &B, TrecNbx4SimpleBufferInternalStatus &AStatus) const
{
    const TTypedMarks &M = *FTypedMarks;
    uint8_t ACleared = escNone;
    const auto Follow = [this, &B](const TRkRange &AOld) -> std::optional<int32_t> {
        if (!AOld.IsValid()) return std::nullopt;
        const std::optional<TRkRange> ANew = FollowRange(AOld, FTypedEdits);
        return ANew ? BasicStartingAt(B, ANew->StartIndex) : std::nullopt;
    };
    // The caret at the symbol at or after the first edit that wrote over AOld's text.
    const auto CaretAtEdit = [this, &B](const TRkRange &AOld, bool bRight) {
        TrecNbx4CaretPos_Index ACaret = TrecNbx4CaretPos_Index::Create(0, false);
        if (const std::optional<int32_t> AIndex = BasicAtOrAfter(B, WhereTheEditStands(AOld, FTypedEdits)))
            ACaret = TrecNbx4CaretPos_Index::Create(*AIndex, bRight);
        else if (B.Basic_GetCount() > 0)
            ACaret = TrecNbx4CaretPos_Index::Create(B.Basic_GetLast(), true);
        return ACaret;
    };
    TrecNbx4Selection &ASelection = AStatus.Selection;
    if (M.bSymbols) {
        const std::optional<int32_t> AStart = Follow(M.StartSymbol);
        const std::optional<int32_t> AEnd = Follow(M.EndSymbol);
        if (M.bSelection) {
            const bool bKept = AStart && AEnd && M.Span.IsValid() && FollowRange(M.Span, FTypedEdits);
            if (bKept) {
                ASelection.Initialize(TrecNbx4CaretPos_Index::Create(*AStart, M.bStartRight),
                    TrecNbx4CaretPos_Index::Create(*AEnd, M.bEndRight));
            } else {
                ASelection.InitializeToEmpty(CaretAtEdit(M.Span, false));
                ACleared |= escSelection;
            }
        } else if (AEnd) {
            const TrecNbx4CaretPos_Index ACaret = TrecNbx4CaretPos_Index::Create(*AEnd, M.bEndRight);
            if (AStart)
                ASelection.Initialize(TrecNbx4CaretPos_Index::Create(*AStart, M.bStartRight), ACaret);
            else
                ASelection.InitializeToEmpty(ACaret);
        } else {
            ASelection.InitializeToEmpty(CaretAtEdit(M.EndSymbol, M.bEndRight));
        }
    }
    TrecNbx4Highlight &AHighlight = AStatus.Highlight;
    const std::optional<TRkRange> AText
        = M.HighlightKind == TTypedMarks::hkNone ? std::nullopt : FollowRange(M.HighlightText, FTypedEdits);
    std::optional<int32_t> AFound;
    if (AText) {
        switch (M.HighlightKind) {
        case TTypedMarks::hkBasic: AFound = BasicStartingAt(B, AText->StartIndex); break;
        case TTypedMarks::hkAttach: {
            int32_t ANth = 0;
            ForEachAttachWithText(B, M.AttachType, [&](int32_t i, const TRkRange &R) {
                if (R.StartIndex != AText->StartIndex) return true;
                if (ANth++ < M.AttachNth) return true;
                AFound = i;
                return false;
            });
            break;
        }
        case TTypedMarks::hkPage:
            for (int32_t i = 0; i < B.PageBuffer_GetCount() && !AFound; ++i)
                if (B.GetABCTextRangeFromPageSymbolIndex(i).StartIndex == AText->StartIndex) AFound = i;
            break;
        case TTypedMarks::hkNone: break;
        }
    }
    switch (M.HighlightKind) {
    case TTypedMarks::hkNone: break;
    case TTypedMarks::hkBasic:
    case TTypedMarks::hkAttach:
    case TTypedMarks::hkPage:
        if (!AFound) {
            AHighlight.Clear();
            ACleared |= escHighlight;
        } else if (M.HighlightKind == TTypedMarks::hkBasic)
            AHighlight.InitializeToBasic(*AFound);
        else if (M.HighlightKind == TTypedMarks::hkAttach)
            AHighlight.InitializeToAttach(*AFound);
        else
            AHighlight.InitializeToPage(*AFound);
        break;
    }
    return ACleared;
}

void TRkABCSynRichEdit::ForgetTypedText()
{
    FTypedEdits.clear();
    FTypedMarks.reset();
    FbTypedTextFailed = false;
}


// ---- Lifetime ---------------------------------------------------------------------------------------

TRkABCSynRichEdit::TRkABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AEvent)
    : HeldText::TMemo(AOwner)
    , FABCSynRichEditEvent(std::move(AEvent))
{
    setObjectName(QStringLiteral("ABCSynRichEdit"));
    if (AOwner && !AOwner->layout()) {
        auto *Layout = new QVBoxLayout(AOwner);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->addWidget(this);
    }

    DefaultTextAttribute.Name = QStringLiteral("Courier New");
    DefaultTextAttribute.Size = 14;
    DefaultTextAttribute.Color = QColor(0, 0, 0);
    DefaultTextAttribute.BackColor = palette().color(QPalette::Base);
    QFont Font(GPFontSubstitutes(DefaultTextAttribute.Name).value(0, DefaultTextAttribute.Name));
    Font.setPointSize(DefaultTextAttribute.Size);
    Font.setStyleHint(QFont::Monospace);
    setFont(Font);
    QPalette P = palette();
    P.setColor(QPalette::Text, DefaultTextAttribute.Color);
    P.setColor(QPalette::Base, DefaultTextAttribute.BackColor);
    setPalette(P);

    // The program keeps its own undo ring of whole texts.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setTabChangesFocus(false);
    setReadOnly(false);

    FHighlighter = new TRkABCSynHighlighter(this);
    if (QCoreApplication *AApp = QCoreApplication::instance())
        AApp->installEventFilter(new TRetiredBufferRelease(this, [this] {
            if (!FRetiredSimpleBuffers.empty()) FRetiredSimpleBuffers.clear();
        }));
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { EventHandler_SelectionChange(); });
    connect(document(), &QTextDocument::contentsChange, this, [this](int APosition, int ARemoved, int AAdded) {
        FbTextTouched = true;
        if (FUserEditDepth == 0) return;
        FbTypedSinceBuild = true;
        FTypedEdits.push_back({APosition, ARemoved, AAdded});
    });
}

TRkABCSynRichEdit::~TRkABCSynRichEdit()
{
    FRetiredSimpleBuffers.clear();
    FSimpleBuffer.reset();
    FABCBuffer.reset();
}

void TRkABCSynRichEdit::SendEvent(TrecNbx4ABCSynRichEditEventInfo &AInfo)
{
    if (FABCSynRichEditEvent) FABCSynRichEditEvent(this, &AInfo);
}

void TRkABCSynRichEdit::EventHandler_SelectionChange()
{
    if (!FbChangeEventEnabled) return;
    const QTextCursor C = textCursor();
    TrecNbx4ABCSynRichEditEventInfo Info;
    Info.aType = asreetSelectionChanged;
    Info.SelectionChanged_CaretPos = QPoint(C.positionInBlock(), C.blockNumber());
    SendEvent(Info);
}

void TRkABCSynRichEdit::EventHandler_RequestHMIDocOptions_FromSimpleBuffer(TNbx4SimpleBuffer *)
{
    TrecNbx4ABCSynRichEditEventInfo Info;
    Info.aType = asreetSimpleBufferRequestHMIDocOptions;
    SendEvent(Info);
}

void TRkABCSynRichEdit::keyPressEvent(QKeyEvent *AEvent)
{
    const TUserEdit AUserEdit(FUserEditDepth);
    TrecNbx4ABCSynRichEditEventInfo Info;
    Info.aType = asreetKeyDown;
    Info.KeyDown_Key = AEvent->key();
    Info.KeyDown_Shift = AEvent->modifiers();
    SendEvent(Info);
    HeldText::TMemo::keyPressEvent(AEvent);
}

void TRkABCSynRichEdit::inputMethodEvent(QInputMethodEvent *AEvent)
{
    const TUserEdit AUserEdit(FUserEditDepth);
    HeldText::TMemo::inputMethodEvent(AEvent);
}

void TRkABCSynRichEdit::dropEvent(QDropEvent *AEvent)
{
    // A drag within the view also takes the dragged text away from where it was.
    const TUserEdit AUserEdit(FUserEditDepth);
    QPlainTextEdit::dropEvent(AEvent);
}

void TRkABCSynRichEdit::insertFromMimeData(const QMimeData *ASource)
{
    const TUserEdit AUserEdit(FUserEditDepth);
    HeldText::TMemo::insertFromMimeData(ASource);
}

// ---- Compiling --------------------------------------------------------------------------------------

// What a score buffer was built from besides the structure: the text and every program-wide input
// of the build.
struct TRkABCSynRichEdit::TBuiltFrom
{
    QString Text;
    TrecNbx4BuildInputs Inputs;

    static std::unique_ptr<TBuiltFrom> Current(QString AText)
    {
        return std::unique_ptr<TBuiltFrom>(new TBuiltFrom {std::move(AText), TrecNbx4BuildInputs::Current()});
    }
};

void TRkABCSynRichEdit::SetSectionReaders(const TrecNbx4ABCSectionReaders &AReaders)
{
    FSectionReaders = AReaders;
    FBuiltFrom.reset();
}

void TRkABCSynRichEdit::RebuildOnNextCompile()
{
    FBuiltFrom.reset();
}

bool TRkABCSynRichEdit::BuiltBufferIsCurrent(std::optional<QString> &ATextRead) const
{
    // A voice edited in place marks its symbol in the score buffer; a build starts without the mark.
    if (!FBuiltFrom || !FSimpleBuffer || !FABCBuffer || FSimpleBuffer->WithinSymbolEdit_GetEnable()) return false;
    // An edit changed the text: that tells at once, and the compile builds from the text read here.
    if (FbTextTouched) {
        ATextRead = GetLinesText();
        if (*ATextRead != FBuiltFrom->Text) return false;
    }
    return FBuiltFrom->Inputs == TrecNbx4BuildInputs::Current();
}

void TRkABCSynRichEdit::Compile(const std::optional<QString> &AText)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-RichEdit.Compile"));
    const bool bModified = IsModified();
    FBuiltFrom.reset();
    FbTextTouched = false;
    const bool bTyped = HoldsTextNotBuilt();
    if (FbTypedSinceBuild) FbBuiltTypedText = true;
    FbTypedSinceBuild = false;
    const QString Text = AText ? *AText : GetLinesText();
    const bool bStructure = CreateABCBufferFromText(Text);
    CreateSimpleBufferFromABCBuffer();
    ++FBuildCount;
    const bool bBuilt = bStructure && FSimpleBuffer && FLastCompileError.isEmpty();
    if (bBuilt) FBuiltFrom = TBuiltFrom::Current(Text);
    // Typed text that did not build stays typed text: every reader of the score is refused until it
    // builds. One that built is the score now; only SetCompiled still reads the edits, to follow
    // the page's marks.
    if (bTyped && !bBuilt) FbTypedTextFailed = true;
    if (bBuilt) {
        FbTypedTextFailed = false;
        if (!FbMarksFollowBuild) ForgetTypedText();
    }
    SetModified(bModified);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-RichEdit.Compile"));
}

// The old structure buffer lives on in the old score buffer until that is replaced, so the score
// buffer never reads a freed structure.
bool TRkABCSynRichEdit::CreateABCBufferFromRichEditText()
{
    return CreateABCBufferFromText(GetLinesText());
}

bool TRkABCSynRichEdit::CreateABCBufferFromText(const QString &AText)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-RichEdit.CreateABCBuffer"));
    FLastCompileError.clear();
    bool bOk = true;
    try {
        FABCBuffer = std::make_shared<TNbx4ABCBuffer>(AText, FSectionReaders);
    } catch (...) {
        FABCBuffer.reset();
        FLastCompileError = QStringLiteral("乐谱无法编译：%1").arg(Nbx4_ExceptionText(std::current_exception()));
        bOk = false;
    }
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-RichEdit.CreateABCBuffer"));
    return bOk;
}

// The new score buffer is complete before the old one goes. A text that does not build gives the
// empty stand-in score of the score buffer, which holds the reason.
void TRkABCSynRichEdit::CreateSimpleBufferFromABCBuffer()
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-RichEdit.CreateSimpleBuffer"));
    auto Handler = [this](TNbx4SimpleBuffer *ASender) { EventHandler_RequestHMIDocOptions_FromSimpleBuffer(ASender); };
    std::unique_ptr<TNbx4SimpleBuffer> NewBuffer;
    if (FABCBuffer) {
        try {
            NewBuffer = std::make_unique<TNbx4SimpleBuffer>(FABCBuffer, Handler);
            FLastCompileError.clear();
        } catch (...) {
            FLastCompileError = QStringLiteral("乐谱无法编译：%1").arg(Nbx4_ExceptionText(std::current_exception()));
        }
    }
    if (!NewBuffer) {
        TrecNbx4SimpleBufferBuildResult R = TNbx4SimpleBuffer::Build(GetLinesText(), Handler, FSectionReaders);
        NewBuffer = std::move(R.Buffer);
        if (R.bFailed)
            FLastCompileError = QStringLiteral("乐谱无法编译：%1").arg(R.ErrorText);
        else if (FLastCompileError.isEmpty())
            FLastCompileError = QStringLiteral("乐谱无法编译。");
    }
    if (FSimpleBuffer) {
        FRetiredSimpleBuffers.push_back(std::move(FSimpleBuffer));
        if (FRetiredSimpleBuffers.size() == 1) QTimer::singleShot(0, this, [this] { FRetiredSimpleBuffers.clear(); });
    }
    FSimpleBuffer = std::move(NewBuffer);
    TRkFineTimer::Pause(0, QStringLiteral("FreeAndNilSimpleBuffer"), titNormal);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-RichEdit.CreateSimpleBuffer"));
}

void TRkABCSynRichEdit::SetCompiled(bool Value)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-RichEdit.SetCompiled"));
    const bool bModified = IsModified();
    setUpdatesEnabled(false);
    DisableChangeEvent();

    const QTextCursor SavedCursor = textCursor();
    const int32_t SavedAnchor = SavedCursor.anchor();
    const int32_t SavedPosition = SavedCursor.position();
    const int32_t SavedHorz = horizontalScrollBar()->value();
    const int32_t SavedVert = verticalScrollBar()->value();

    TrecNbx4SimpleBufferInternalStatus SavedStatus;
    if (FSimpleBuffer)
        SavedStatus = FSimpleBuffer->InternalStatus;
    else
        SavedStatus.SetToDefault();

    // A score buffer built from this text under the inputs that hold now is kept: a compile would
    // only build it again (a click in the page view compiles as an edit does). Only what a build
    // starts without goes: the framed finding of the health report, and the findings of the full
    // rules check (the repaint after the compile would mark them; after a build it does not), which
    // the next full check takes back.
    std::optional<QString> ATextRead;
    // The page's marks of the last good build, taken before typed text replaces it.
    const bool bTyped = HoldsTextNotBuilt();
    if (bTyped && !FTypedMarks && FSimpleBuffer && FSimpleBuffer->IsEditable() && FABCBuffer)
        TakeTypedMarks(*FSimpleBuffer);
    if (BuiltBufferIsCurrent(ATextRead)) {
        FSimpleBuffer->HealthCheckup_IndicatorForItemClicked_PageRectArray.clear();
        FSimpleBuffer->RulesCheck_SetFullFindingsAside();
        // Text typed back to what the score was built from: nothing new to build, and the marks
        // stand where they stood.
        FbTypedSinceBuild = false;
        ForgetTypedText();
        TRkFineTimer::Pause(0, QStringLiteral("RichEdit.BufferKept"), titNormal);
    } else {
        try {
            FbMarksFollowBuild = true;
            Compile(ATextRead);
            FbMarksFollowBuild = false;
        } catch (...) {
            FbMarksFollowBuild = false;
            // The view goes on with whatever buffers it holds.
        }
    }

    if (Value) {
        SyntaxHighlight_Full();
        setReadOnly(true);
        FCompiled = true;
    } else {
        SyntaxHighlight_Reset();
        setReadOnly(false);
        FCompiled = false;
    }
    TRkFineTimer::Pause(0, QStringLiteral("SyntaxHighlight"), titNormal);

    if (bTyped && !HoldsTextNotBuilt()) {
        if (FTypedMarks && FSimpleBuffer && FSimpleBuffer->IsEditable())
            FEditorStateCleared |= PutTypedMarks(*FSimpleBuffer, SavedStatus);
        ForgetTypedText();
    }
    if (FSimpleBuffer) FSimpleBuffer->InternalStatus = SavedStatus;

    if (textCursor().anchor() != SavedAnchor || textCursor().position() != SavedPosition) {
        QTextCursor C = textCursor();
        C.setPosition(SavedAnchor);
        C.setPosition(SavedPosition, QTextCursor::KeepAnchor);
        setTextCursor(C);
    }
    horizontalScrollBar()->setValue(SavedHorz);
    verticalScrollBar()->setValue(SavedVert);

    EnableChangeEvent();
    setUpdatesEnabled(true);
    viewport()->update();
    SetModified(bModified);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-RichEdit.SetCompiled"));
}

// ---- Colouring --------------------------------------------------------------------------------------

// After a text whose structure could not be built there is no structure buffer: the whole text then
// shows as unrecognised rather than in the colours of an older text.
void TRkABCSynRichEdit::DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute)
{
    const int32_t Length = document()->characterCount() - 1;
    FHighlighter->SetStyles(ComputeStyles(FABCBuffer.get(), Length, bFirstChangeAllToDefaultTextAttribute));
    if (!FbColoured) {
        FHighlighter->setDocument(document());
        FbColoured = true;
    }
    FHighlighter->rehighlight();
    if (isVisible()) setFocus();
    TrecNbx4ABCSynRichEditEventInfo Info;
    Info.aType = asreetSyntaxHighlightFinished;
    SendEvent(Info);
}

// Nothing to undo when the text is plain already: a large hidden text is not touched at all.
void TRkABCSynRichEdit::SyntaxHighlight_Reset()
{
    if (!FbColoured) return;
    FHighlighter->setDocument(nullptr);
    FHighlighter->SetStyles({});
    FbColoured = false;
}

// ---- Edits ------------------------------------------------------------------------------------------

bool TRkABCSynRichEdit::IsModified() const
{
    return document()->isModified();
}

void TRkABCSynRichEdit::SetModified(bool Value)
{
    document()->setModified(Value);
}

// Replaces a range of the text (clipped to it); the caret ends after the new text as after typing.
void TRkABCSynRichEdit::ReplaceRangeRaw(int32_t AStart, int32_t ALength, const QString &ANewText)
{
    QTextCursor Edit(document());
    Edit.beginEditBlock();
    const int32_t End = ReplaceRangeInDocument(Edit, AStart, ALength, ANewText);
    Edit.endEditBlock();
    QTextCursor C = textCursor();
    C.setPosition(End);
    setTextCursor(C);
}

int32_t TRkABCSynRichEdit::ReplaceRangeInDocument(
    QTextCursor &C, int32_t AStart, int32_t ALength, const QString &ANewText)
{
    const int32_t Last = document()->characterCount() - 1;
    const int32_t Start = std::clamp(AStart, 0, Last);
    const int32_t End = std::clamp(AStart + std::max(ALength, 0), Start, Last);
    C.setPosition(Start);
    C.setPosition(End, QTextCursor::KeepAnchor);
    return InsertAt(C, ANewText);
}

void TRkABCSynRichEdit::ReplaceText(const TrecNbx4ABCTextReplaceItem &AItem)
{
    if (AItem.IsInvalid() || RefuseReplacementOfTypedText()) return;
    ReplaceRangeRaw(AItem.TextRange.StartIndex, AItem.TextRange.Length, AItem.NewText);
    SetModified(true);
}

// A snapshot put back differs from the text in a small part: replacing the whole text would remove
// and insert every line of it. Only the differing spans are replaced, from the end of the text
// towards its start, in one edit block; the document then holds the same text, and the caret goes
// to the end of the text as after a whole replacement, so the view's cursor and scrolling are what
// that would give.
void TRkABCSynRichEdit::ReplaceAllText(const QString &ANewText)
{
    QString New = ANewText;
    New.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    // Whatever was typed is replaced whole.
    FbTypedSinceBuild = false;
    FEditorStateCleared = escNone;
    ForgetTypedText();
    const std::vector<TrecNbx4ABCTextReplaceItem> Spans = DifferingSpans(GetLinesText(), New);
    QTextCursor Block(document());
    Block.beginEditBlock();
    for (auto Span = Spans.rbegin(); Span != Spans.rend(); ++Span)
        ReplaceRangeInDocument(Block, Span->TextRange.StartIndex, Span->TextRange.Length, Span->NewText);
    Block.endEditBlock();
    QTextCursor C = textCursor();
    C.setPosition(document()->characterCount() - 1);
    setTextCursor(C);
    SetModified(true);
}

// From the end of the text towards its start, so that every item's range still names the text as it
// was before the list. Overlapping items cannot be applied that way: such a list is refused whole,
// as the text helpers refuse it, rather than leaving a garbled document.
// The items go in as one edit block of the document; the view's cursor is moved only once the block
// is closed. Inside the block the document's line layout is not brought up to date, and moving the
// view's cursor there makes the view measure lines that no longer exist.
bool TRkABCSynRichEdit::ReplaceText(const TNbx4ABCTextReplaceItems &AItems)
{
    if (AItems.empty() || RefuseReplacementOfTypedText()) return false;
    if (ABC_TextReplaceItems_Overlap(AItems)) {
        qWarning("TRkABCSynRichEdit::ReplaceText: overlapping replacements refused");
        Q_ASSERT_X(false, "TRkABCSynRichEdit::ReplaceText", "overlapping replacements");
        return false;
    }
    const TNbx4ABCTextReplaceItems Sorted = ABC_TextReplaceItems_SortedForApply(AItems);
    if (Sorted.empty()) return false;
    int32_t CaretEnd = -1;
    QTextCursor Block(document());
    Block.beginEditBlock();
    for (const TrecNbx4ABCTextReplaceItem &Item : Sorted)
        if (!Item.IsInvalid())
            CaretEnd = ReplaceRangeInDocument(Block, Item.TextRange.StartIndex, Item.TextRange.Length, Item.NewText);
    Block.endEditBlock();
    if (CaretEnd < 0) return true;
    QTextCursor C = textCursor();
    C.setPosition(std::clamp(CaretEnd, 0, document()->characterCount() - 1));
    setTextCursor(C);
    SetModified(true);
    return true;
}

// Replacements are computed on the text the score was built from; the text typed since is another.
bool TRkABCSynRichEdit::RefuseReplacementOfTypedText() const
{
    if (!HoldsTextNotBuilt()) return false;
    qWarning("TRkABCSynRichEdit::ReplaceText: the text was typed since the score was built; replacements refused");
    TRkMyUtilsWindows::MyShowMessage(
        QStringLiteral("代码页中输入的文字还没有编译成乐谱，此操作没有执行；输入的文字仍然保留在代码页中."));
    return true;
}

bool TRkABCSynRichEdit::AsUserEdit(const std::function<bool()> &AEdit)
{
    const TUserEdit AUserEdit(FUserEditDepth);
    return AEdit();
}

bool TRkABCSynRichEdit::TakeBuiltTypedText()
{
    return std::exchange(FbBuiltTypedText, false);
}

// ---- Files ------------------------------------------------------------------------------------------

void TRkABCSynRichEdit::SetLinesText(const QString &AText)
{
    // Colours of the old text would only be recomputed for nothing.
    SyntaxHighlight_Reset();
    SetHeldText(AText);
    FbTypedSinceBuild = false;
    FbBuiltTypedText = false;
    FEditorStateCleared = escNone;
    ForgetTypedText();
}

bool TRkABCSynRichEdit::LoadFile(
    const QString &AFileName, const QString &FileName_Template, bool bSaveAs, bool bLimitChars, const TrecRkFileRead *ARead)
{
    FLastLoadError.clear();
    FbLastLoadTooLarge = false;
    FbLastLoadRefused = false;
    const QFileInfo FileInfo(AFileName);
    const QFileInfo TemplateInfo(FileName_Template);
    const bool bFromFile = !AFileName.isEmpty() && FileInfo.exists() && !FileInfo.isDir();
    const bool bFromTemplateText
        = !bFromFile && !FileName_Template.isEmpty() && TemplateInfo.exists() && !TemplateInfo.isDir();
    // A text over the size limit is refused before anything changes: the text view keeps its text.
    QString Text, Error;
    bool bRead = false;
    if (bFromFile || bFromTemplateText) {
        const QString &AToRead = bFromFile ? AFileName : FileName_Template;
        bool bTooLarge = false;
        if (ARead) {
            bRead = ARead->bRead;
            Text = bRead ? ToCRLineEnds(ARead->Text) : QString();
            Error = ARead->Error;
        } else {
            bTooLarge = !ScoreFile_CheckSize(AToRead, &Error);
            bRead = !bTooLarge && ReadScoreFile(AToRead, Text, Error);
        }
        if (bTooLarge || (bRead && bLimitChars && !ScoreFile_CheckText(Text, &Error))) {
            FLastLoadError = Error;
            FbLastLoadTooLarge = FbLastLoadRefused = true;
            return false;
        }
    }
    // A new document from a file that cannot be read, or whose score does not build, is refused with
    // the reason: the text view keeps its text, and the settings the user meant to take are not
    // silently replaced by the empty document's.
    if (bFromTemplateText) {
        // A file that holds no score (an empty one among them) would only close the open document
        // for an empty text.
        if (bRead && !HoldsASection(Text)) {
            Error = Text.trimmed().isEmpty() ? QStringLiteral("文件是空的，没有任何乐谱内容。")
                                             : QStringLiteral("文件中没有乐谱：它没有任何乐谱段落（例如“.Voice”）。");
            bRead = false;
        } else if (bRead && !bSaveAs) { // a new document from a score: its settings and nothing else
            QString ACleared;
            if (TNbx4SimpleBuffer::TextClearedForNewDocument(Text, ACleared, Error, FSectionReaders))
                Text = ToCRLineEnds(ACleared);
            else
                bRead = false;
        } else if (bRead) {
            const TrecNbx4SimpleBufferBuildResult ABuilt = TNbx4SimpleBuffer::Build(Text, nullptr, FSectionReaders);
            if (ABuilt.bFailed || !ABuilt.Buffer || ABuilt.Buffer->IsStandIn()) {
                Error = ABuilt.ErrorText.isEmpty() ? QStringLiteral("乐谱无法编译。")
                                                   : QStringLiteral("乐谱无法编译：%1").arg(ABuilt.ErrorText);
                bRead = false;
            }
        }
        if (!bRead) {
            FLastLoadError = Error;
            FbLastLoadRefused = true;
            return false;
        }
    }
    DisableChangeEvent();
    bool Result = false;
    if (bFromFile) {
        if (bRead) {
            SetLinesText(Text);
            Result = !Text.isEmpty() && FirstLineOf(Text).contains(NbxHeaderMark);
        } else {
            SetLinesText(QString());
            FLastLoadError = Error;
        }
        SetModified(false);
    } else if (bFromTemplateText) {
        SetLinesText(Text);
        SetModified(true);
    } else {
        SetLinesText(ToCRLineEnds(TNbx4ABCBuffer::CreateEmptyDoc()));
        SetModified(false);
    }
    EnableChangeEvent();
    return Result;
}

// Written whole to a temporary file that then takes the file's place, so a failed write leaves the
// old file as it was.
bool TRkABCSynRichEdit::SaveFile(const QString &AFileName, bool bChangeModifed)
{
    FLastSaveError.clear();
    QString Reason;
    if (!ScoreFile_WriteText(AFileName, GetLinesText(), &Reason)) {
        FLastSaveError = QStringLiteral("无法写入文件：%1").arg(Reason);
        return false;
    }
    if (bChangeModifed) SetModified(false);
    return true;
}

int32_t TRkABCSynRichEdit::GetNbxFileVersion_FromText(const QString &AFirstLine)
{
    if (AFirstLine.contains(QStringLiteral("Numbrix v5"))) return 5;
    if (AFirstLine.contains(QStringLiteral("Numbrix v6"))) return 6;
    return 4;
}

int32_t TRkABCSynRichEdit::GetNbxFileVersion_FromStrings(const QStringList &ALines)
{
    return ALines.isEmpty() ? 0 : GetNbxFileVersion_FromText(ALines.first());
}

int32_t TRkABCSynRichEdit::GetNbxFileVersion() const
{
    return GetLineCount() == 0 ? 0 : GetNbxFileVersion_FromText(GetLine(0));
}

// ---- Text and selection -----------------------------------------------------------------------------

QString TRkABCSynRichEdit::GetABCText() const
{
    return FABCBuffer ? FABCBuffer->GetABCText() : QString();
}

int32_t TRkABCSynRichEdit::GetTextLength() const
{
    return FABCBuffer ? int32_t(FABCBuffer->GetABCText().size()) : 0;
}

// The raw text keeps every character as typed (no space for a no-break space); only the block
// separators become CR, and the stand-ins the characters they hold.
QString TRkABCSynRichEdit::GetLinesText() const
{
    QString Text = document()->toRawText();
    Text.replace(QChar::ParagraphSeparator, u'\r');
    PutBackHeldCharacters(Text, 0);
    return Text;
}

TRkRange TRkABCSynRichEdit::GetSelection() const
{
    const QTextCursor C = textCursor();
    return TRkRange::Create(C.selectionStart(), C.selectionEnd() - C.selectionStart());
}

void TRkABCSynRichEdit::SetSelection(const TRkRange &ARange)
{
    QTextCursor C = textCursor();
    if (ARange.IsValid()) {
        const int32_t Last = document()->characterCount() - 1;
        const int32_t Start = std::min(ARange.StartIndex, Last);
        C.setPosition(Start);
        C.setPosition(std::clamp(ARange.StartIndex + ARange.Length, Start, Last), QTextCursor::KeepAnchor);
    } else {
        C.setPosition(C.selectionStart());
    }
    setTextCursor(C);
}

// ---- Lines ------------------------------------------------------------------------------------------

int32_t TRkABCSynRichEdit::GetLineCount() const
{
    const QTextDocument *D = document();
    if (D->characterCount() <= 1) return 0;
    const int32_t Blocks = D->blockCount();
    return D->lastBlock().length() <= 1 ? Blocks - 1 : Blocks;
}

QString TRkABCSynRichEdit::GetLine(int32_t ALine) const
{
    if (!CheckLineIndex(ALine)) return QString();
    const QTextBlock Block = document()->findBlockByNumber(ALine);
    QString Text = Block.text();
    PutBackHeldCharacters(Text, Block.position());
    return Text;
}

int32_t TRkABCSynRichEdit::GetLineStart(int32_t ALine) const
{
    return document()->findBlockByNumber(ALine).position();
}

bool TRkABCSynRichEdit::CheckLineIndex(int32_t ALine) const
{
    return ALine >= 0 && ALine < GetLineCount();
}

bool TRkABCSynRichEdit::CheckLineIndex(const TRkRange &ALines) const
{
    return ALines.IsNonEmpty() && CheckLineIndex(ALines.StartIndex) && CheckLineIndex(ALines.GetEndIndex());
}

bool TRkABCSynRichEdit::LineIsStartWithDoubleSlash(int32_t ALine) const
{
    return CheckLineIndex(ALine) && GetLine(ALine).startsWith(QStringLiteral("//"));
}

bool TRkABCSynRichEdit::LineIsStartWithDoubleSlash(const TRkRange &ALines) const
{
    if (!CheckLineIndex(ALines)) return false;
    for (int32_t i = ALines.StartIndex; i <= ALines.GetEndIndex(); ++i)
        if (!LineIsStartWithDoubleSlash(i)) return false;
    return true;
}

bool TRkABCSynRichEdit::InsertDoubleSlashToLineStart(int32_t ALine)
{
    return InsertDoubleSlashToLineStart(TRkRange::Create(ALine, 1));
}

bool TRkABCSynRichEdit::InsertDoubleSlashToLineStart(const TRkRange &ALines)
{
    if (!CheckLineIndex(ALines)) return false;
    QTextCursor C(document());
    C.beginEditBlock();
    for (int32_t i = ALines.GetEndIndex(); i >= ALines.StartIndex; --i) {
        C.setPosition(GetLineStart(i));
        C.insertText(QStringLiteral("//"));
    }
    C.endEditBlock();
    SetModified(true);
    return true;
}

bool TRkABCSynRichEdit::RemoveDoubleSlashAtLineStart(int32_t ALine)
{
    return RemoveDoubleSlashAtLineStart(TRkRange::Create(ALine, 1));
}

bool TRkABCSynRichEdit::RemoveDoubleSlashAtLineStart(const TRkRange &ALines)
{
    if (!CheckLineIndex(ALines)) return false;
    const bool bWasModified = IsModified();
    QTextCursor C(document());
    C.beginEditBlock();
    bool bChanged = false;
    for (int32_t i = ALines.GetEndIndex(); i >= ALines.StartIndex; --i) {
        if (!LineIsStartWithDoubleSlash(i)) continue;
        const int32_t Start = GetLineStart(i);
        C.setPosition(Start);
        C.setPosition(Start + 2, QTextCursor::KeepAnchor);
        C.removeSelectedText();
        bChanged = true;
    }
    C.endEditBlock();
    SetModified(bWasModified || bChanged);
    return true;
}

bool TRkABCSynRichEdit::RemoveContinueBlankLines()
{
    auto IsBlank = [](const QString &ALine) {
        for (QChar Ch : ALine)
            if (Ch.unicode() > 32) return false;
        return true;
    };
    const int32_t Count = GetLineCount();
    if (Count == 0) return false;
    const bool bWasModified = IsModified();
    QTextCursor C(document());
    C.beginEditBlock();
    bool bChanged = false;
    int32_t Run = 0;
    QTextBlock Block = document()->findBlockByNumber(Count - 1);
    while (Block.isValid()) {
        const QTextBlock Prev = Block.previous();
        if (!IsBlank(Block.text())) {
            Run = 0;
        } else if (++Run > 2) {
            // A line goes with its own line end; the last line of a text without a final line end
            // takes the line end before it instead.
            const bool bHasLineEnd = Block.next().isValid();
            const int32_t Start = Block.position() - (bHasLineEnd ? 0 : 1);
            C.setPosition(Start);
            C.setPosition(Block.position() + Block.length() - (bHasLineEnd ? 0 : 1), QTextCursor::KeepAnchor);
            C.removeSelectedText();
            bChanged = true;
        }
        Block = Prev;
    }
    C.endEditBlock();
    SetModified(bWasModified || bChanged);
    return bChanged;
}
