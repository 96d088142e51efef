/*
 * Holds the settings of a branch attached to a symbol: its voice and lyrics texts, scale, colour
 * and alignment data, together with the data built from them. SetToDefault is the common starting
 * point; Initialize and the text setters fill the record from there, and ToABCText writes it as
 * one comma-separated value line. The check functions tell whether a text would survive that line
 * and whether a voice text yields symbols. The built data sits behind an owner that frees it
 * through the deleter handed over with it, so one pointer must have one owner.
 */
#include "Nbx4.ABC.AttachBranch.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.ABC.VoiceWordMemo.h"
#include "Nbx4.Basic.Globals.h"

#include <algorithm>
#include <utility>

namespace {

TGPColor PageForeground()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

// ---- Alignment data ----------------------------------------------------------------------------------

void TrecNbx4AttachBranchAutoAlignInfo::Clear()
{
    // SymbolCount and the size of Symbols are kept equal, here and in Assign.
    SymbolCount = 0;
    Symbols.clear();
}

void TrecNbx4AttachBranchAutoAlignInfo::Assign(const std::vector<TrecNbx4SymbolControlOptions_AWCoef> &AItems)
{
    // Items past MaxSymbolCount are dropped from the end without notice.
    const std::size_t N = std::min(AItems.size(), std::size_t(MaxSymbolCount));
    Symbols.assign(AItems.begin(), AItems.begin() + std::ptrdiff_t(N));
    SymbolCount = int32_t(N);
}

// ---- The owner of the built data -------------------------------------------------------------------------

TNbx4AttachBranchDataOwner &TNbx4AttachBranchDataOwner::operator=(const TNbx4AttachBranchDataOwner &AOther)
{
    // A copy takes no data over: the target only gives up its own. Sharing the pointer would make
    // both owners free it.
    if (this != &AOther) Reset();
    return *this;
}

// Emptying the source leaves the data with a single owner, so it is freed once.
TNbx4AttachBranchDataOwner::TNbx4AttachBranchDataOwner(TNbx4AttachBranchDataOwner &&AOther) noexcept
    : FData(std::exchange(AOther.FData, nullptr))
    , FDeleter(std::exchange(AOther.FDeleter, nullptr))
{
}

TNbx4AttachBranchDataOwner &TNbx4AttachBranchDataOwner::operator=(TNbx4AttachBranchDataOwner &&AOther) noexcept
{
    // Without this test a self-move would free the data in Reset and lose it.
    if (this != &AOther) {
        Reset();
        FData = std::exchange(AOther.FData, nullptr);
        FDeleter = std::exchange(AOther.FDeleter, nullptr);
    }
    return *this;
}

void TNbx4AttachBranchDataOwner::Reset(PNbx4AttachBranchData AData, TDeleter ADeleter)
{
    // Handing in the pointer already held does not free it; only its deleter is replaced. Data
    // stored without a deleter is dropped, not freed.
    if (FData && FData != AData && FDeleter) FDeleter(FData);
    FData = AData;
    FDeleter = AData ? ADeleter : nullptr;
}

// ---- The record ----------------------------------------------------------------------------------------

void TrecNbx4SymbolAttachBranch::SetToDefault()
{
    FDataPtr.Reset();
    FABCText_Voice.clear();
    NoteStyleIndex = TrecNbx4NoteStyleIndex();
    InitMeter.SetToDefault();
    InitBeatPos_8thCount = 0;
    ABCText_Lyrics.clear();
    Transform.SetToDefault();
    Ocupy = TNbx4AttachmentsOcupyTypes();
    Ocupy.Add(atotUp);
    Ocupy.Add(atotDown);
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
    FontUsageForLyric = fuLyric;
    // Only a snapshot of the page colour; while bAutoColor is true, GetColor ignores it and asks
    // for the current one.
    Color = PageForeground();
    bAutoColor = true;
    bAutoAlign = false;
    AutoAlignInfo.Clear();
    bABCText_Voice_Cut = false;
    bABCText_Lyrics_Cut = false;
}

void TrecNbx4SymbolAttachBranch::Initialize(
    const QString &AABCText_Voice, const QString &AABCText_Lyrics, TNbx4NoteSubStyle ANoteSubStyle, float AScale)
{
    // Must come first: it clears both texts and turns the forced sub-style off again.
    SetToDefault();
    SetABCText_Voice(AABCText_Voice);
    SetABCText_Lyrics(AABCText_Lyrics);
    bForceUseSubStyle = true;
    SubStyleToForceUse = ANoteSubStyle;
    Transform.Sx = AScale;
    Transform.Sy = AScale;
}

void TrecNbx4SymbolAttachBranch::SetABCText_Voice(const QString &AValue)
{
    // Measured on the full value, since the stored text no longer shows a cut. A text of exactly
    // MaxTextLength characters counts as whole.
    bABCText_Voice_Cut = AValue.size() > MaxTextLength;
    FABCText_Voice = AValue.left(MaxTextLength);
}

void TrecNbx4SymbolAttachBranch::SetABCText_Lyrics(const QString &AValue)
{
    bABCText_Lyrics_Cut = AValue.size() > MaxTextLength;
    ABCText_Lyrics = AValue.left(MaxTextLength);
}

TGPColor TrecNbx4SymbolAttachBranch::GetColor() const
{
    return bAutoColor ? PageForeground() : Color;
}

QString TrecNbx4SymbolAttachBranch::ToABCText() const
{
    // The order of the values is the format. Braces keep commas inside the texts and the transform
    // from splitting them; the texts go in unescaped, so they should pass
    // AttachBranch_CheckABCTextReadsBack first. The alignment symbols and the cut flags are not
    // written.
    const QString Sep = QStringLiteral(", ");
    return ABC_DataToText_Bool(bAutoAlign) + Sep + Format_Int(InitMeter.FenZi) + Sep + Format_Int(InitMeter.FenMu) + Sep
        + Format_Int(InitBeatPos_8thCount) + Sep + u'{' + FABCText_Voice + u'}' + Sep + u'{' + ABCText_Lyrics + u'}'
        + Sep + u'{' + Transform.ToABCText(false) + u'}' + Sep + ABC_DataToText_Directions(Ocupy.Bits) + Sep
        + ABC_DataToText_Bool(bForceUseSubStyle) + Sep + ABC_DataToText_NoteSubStyle(SubStyleToForceUse) + Sep
        + ABC_DataToText_FontUsage(FontUsageForLyric) + Sep + ABC_DataToText_Color(Color) + Sep
        + ABC_DataToText_Bool(bAutoColor);
}

// ---- Texts ---------------------------------------------------------------------------------------------

const QStringList &ABC_AttachBranch_SubStyleKeywords()
{
    // Built once, on the first call. The loop relies on the sub-styles from nssNormal to
    // nssItalicGrace having consecutive values.
    static const QStringList Keywords = [] {
        QStringList L;
        for (int32_t i = nssNormal; i <= nssItalicGrace; ++i) L << ABC_DataToText_NoteSubStyle(TNbx4NoteSubStyle(i));
        return L;
    }();
    return Keywords;
}

// The value line is one line of the section with comments removed, and its values are split at
// commas outside braces: a text that breaks the line, opens a comment or leaves a brace unpaired
// would come back shortened or not at all.
bool AttachBranch_CheckABCTextReadsBack(const QString &AText)
{
    if (AText.contains(u'\r') || AText.contains(u'\n')) return false;
    if (AText.contains(QStringLiteral("/*")) || AText.contains(QStringLiteral(" //"))) return false;
    // Wrapped as ToABCText does it, the first brace must close at the very last character. Equal
    // counts are not enough: "a}b{" becomes "{a}b{}", whose first brace closes at 2 instead of 5,
    // so it is refused.
    const QString Wrapped = u'{' + AText + u'}';
    const int32_t Last = int32_t(Wrapped.size()) - 1;
    return ABC_Scan_FindMatchingClose(Wrapped, TRkRange::Create2(0, Last), QStringLiteral("{"), QStringLiteral("}"))
        == Last;
}

std::vector<std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>> AttachBranch_ParseVoiceABCText(const QString &AText)
{
    std::vector<std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>> Result;
    if (AText.isEmpty()) return Result;
    const std::vector<TRkRange> Runs
        = ABC_Scan_SplitRangeByBlanks(AText, TRkRange::Create(0, int32_t(AText.size())), true);
    TNbx4ABCNoteWordMemo Memo(AText);
    for (const TRkRange &Run : Runs) {
        Memo.StartWord(Run);
        int32_t From = Run.StartIndex;
        while (From <= Run.GetEndIndex()) {
            int32_t Last = -1;
            std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Info
                = ABC_SymbolCommon_ParseSymbol(AText, TRkRange::Create2(From, Run.GetEndIndex()), Last);
            // Stops at a symbol that cannot be read or that consumed nothing, which would
            // otherwise loop forever. Only the rest of this run is given up; the next run is still
            // parsed.
            if (!Info || Last < From) break;
            Result.push_back(std::move(Info));
            // Symbols may follow each other without blanks: one ending at 6 makes the next start
            // at 7.
            From = Last + 1;
        }
    }
    return Result;
}

bool AttachBranch_CheckVoiceABCText(const QString &AText)
{
    // An empty text passes the first test but yields no symbols, so it is refused here; a single
    // parsed symbol is enough.
    return AttachBranch_CheckABCTextReadsBack(AText) && !AttachBranch_ParseVoiceABCText(AText).empty();
}
