// One-key steps of the document's spacing (the note spacing wider or narrower, the gap between lines),
// and the notes clipboard pasted as a temporary voice. Each answers whether the edit can be made and
// gives the text replacements that make it; nothing in the buffer changes.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"

#include <algorithm>

namespace {

// The factor of one spacing step: the spacing dialog's "增大间距" step, and a fifth of it for a fine step.
constexpr float cHorzSpacingStep = 1.05f;
constexpr float cHorzSpacingStep_Fine = 1.01f;
// The ranges the spacing dialog allows.
constexpr float cMaxRefAWCoef = 3.0f;
constexpr float cMaxAWCoefTableEntry = 100.0f;
constexpr float cMaxMinGapCoef = 3.0f;
constexpr float cMaxLineGapCoef = 10.0f;

bool HorzSpacingWithinRange(
    const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &AAW, const TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap)
{
    if (AAW.RefAWCoef < 1.0f || AAW.RefAWCoef > cMaxRefAWCoef) return false;
    if (AAW.PowerFactor < 0.0f || AAW.PowerFactor > 1.0f) return false;
    if (std::any_of(AAW.AWCoefTable.begin(), AAW.AWCoefTable.end(),
            [](float V) { return V < 1.0f || V > cMaxAWCoefTableEntry; }))
        return false;
    for (float V : {AGap.Note_Note, AGap.Note_Note_FullBeat, AGap.Note_Note_NonFullBeat_To4th, AGap.Note_Barline,
             AGap.Note_Other})
        if (V < 0.0f || V > cMaxMinGapCoef) return false;
    return true;
}

// The option lines as they would be written: a step whose values round to the text already there
// changes nothing and is refused, so that a step at the end of the range takes no undo step.
bool ItemsChangeText(const TNbx4ABCBuffer &AABCBuffer, const TNbx4ABCTextReplaceItems &AItems)
{
    const QString &AText = AABCBuffer.GetABCText();
    return std::any_of(AItems.begin(), AItems.end(), [&AText](const TrecNbx4ABCTextReplaceItem &AItem) {
        return !AItem.TextRange.IsValid() || AText.mid(AItem.TextRange.StartIndex, AItem.TextRange.Length) != AItem.NewText;
    });
}

} // namespace

bool TNbx4SimpleBuffer::CanQuickAdjustHorzSpacing(bool bNarrow, bool bFine, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!IsEditable() || !FABCBuffer) return false;
    const TrecNbx4DocOptions &AOptions = Nbx4Globals().DocOptions;
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef AAW = AOptions.Param_HorzSpacing_AW;
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef AGap = AOptions.Param_HorzSpacing_Gap;
    AdjustHorzSpacingParamsScale(bNarrow, AAW, AGap, bFine ? cHorzSpacingStep_Fine : cHorzSpacingStep);
    if (!HorzSpacingWithinRange(AAW, AGap)) return false;

    TrecNbx4ABCParseInfo_OptionItem AAWItem, AGapItem;
    AAWItem.Initialize(soitHorzSpacing_AW);
    AAWItem.Param_HorzSpacing_AW = AAW;
    AGapItem.Initialize(soitHorzSpacing_Gap);
    AGapItem.Param_HorzSpacing_Gap = AGap;
    TNbx4ABCTextReplaceItems AEdits = FABCBuffer->SectionOptions_EditItems({AAWItem, AGapItem});
    if (AEdits.empty() || !ItemsChangeText(*FABCBuffer, AEdits)) return false;
    AItems = std::move(AEdits);
    return true;
}

bool TNbx4SimpleBuffer::CanQuickAdjustVertSpacing(float ADelta, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!IsEditable() || !FABCBuffer) return false;
    TrecNbx4DocOptionsParam_VertSpacing AValue = Nbx4Globals().DocOptions.Param_VertSpacing;
    AValue.GapCoef_Lyric_Score += ADelta;
    // A little slack, so that a value that reaches a bound by steps of floats is still taken.
    if (AValue.GapCoef_Lyric_Score < -0.001f || AValue.GapCoef_Lyric_Score > cMaxLineGapCoef + 0.001f) return false;
    AValue.GapCoef_Lyric_Score = std::clamp(AValue.GapCoef_Lyric_Score, 0.0f, cMaxLineGapCoef);
    TrecNbx4ABCParseInfo_OptionItem AOption;
    AOption.Initialize(soitVertSpacing);
    AOption.Param_VertSpacing = AValue;
    const TrecNbx4ABCTextReplaceItem AEdit = FABCBuffer->SectionOptions_EditItem(AOption);
    if (AEdit.IsInvalid() || !ItemsChangeText(*FABCBuffer, {AEdit})) return false;
    AItem = AEdit;
    return true;
}

bool TNbx4SimpleBuffer::CanPasteAsAttachBranch_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t ASource = -1;
    if (!Edit_CaretPrecondition(true, ASource) || !Basic_IsNoteOrBarline(ASource)) return false;
    const TrecNbx4ClipBoardData_StandardMode &AClip = InternalStatus.ClipBoardData_StandardMode;
    QString AVoice = AClip.ABCText_VoiceSection;
    AVoice.remove(u'\r');
    // A voice keeps at most 1000 characters of melody: a longer one would be stored cut.
    if (AClip.NoteCount <= 0 || AVoice.trimmed().isEmpty() || AVoice.size() > TrecNbx4SymbolAttachBranch::MaxTextLength)
        return false;
    // As a converted selection: above the note, taking room above and below, aligned with the main voice.
    TrecNbx4SectionItem_Attachments AValue;
    AValue.SetToDefaultForBranch();
    TrecNbx4Meter AMeter;
    int32_t AEighths = 0;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(ASource, AMeter, AEighths);
    AValue.Branch.InitMeter = AMeter;
    AValue.Branch.InitBeatPos_8thCount = AEighths;
    AValue.Branch.Ocupy.Add(atotUp);
    AValue.Branch.Ocupy.Add(atotDown);
    AValue.Branch.bAutoAlign = true;
    AValue.Branch.SetABCText_Voice(AVoice);
    AValue.Branch.SetABCText_Lyrics(QString());
    return CanEditAttachBranch(setAdd, ASource, -1, AValue, AItem);
}
