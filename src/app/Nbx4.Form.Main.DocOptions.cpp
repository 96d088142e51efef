// The commands of the score's title block and of the document's options: the title-block editor,
// the first key and the initial tempo, every option dialog with the note font, the text fonts and
// the paper. Each dialog opens on the document's values; OK writes its lines into the .Title,
// .Options or .Fonts section as one undoable edit, and the rebuilt score lays out with them.
//
// A font line whose family is installed nowhere leaves its usage at the default font while the
// score is shown. Rewriting fonts from what is in use would then replace the line with that
// default, and a score made on another computer would lose its fonts: the lines are written back
// as the document has them unless the user changed that usage.

#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.Main.TitleFonts.h"

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionFonts.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditNoteFonts.h"
#include "Nbx4.Form.EditOptions_Accomp.h"
#include "Nbx4.Form.EditOptions_Arc.h"
#include "Nbx4.Form.EditOptions_Chord.h"
#include "Nbx4.Form.EditOptions_CompoundMeter.h"
#include "Nbx4.Form.EditOptions_DrumPitchChar.h"
#include "Nbx4.Form.EditOptions_FitFactor.h"
#include "Nbx4.Form.EditOptions_HorzSpacing.h"
#include "Nbx4.Form.EditOptions_Lyric.h"
#include "Nbx4.Form.EditOptions_VertSpacing.h"
#include "Nbx4.Form.EditTextFonts.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Form.SetupPaper.h"
#include "Nbx4.SimpleBuffer.h"

#include <algorithm>
#include <vector>

namespace {

using TOptionItems = std::vector<TrecNbx4ABCParseInfo_OptionItem>;

// Whether the score can take an edit: a score that did not build opens no dialog.
bool ScoreIsEditable(const TFormNbx4Main &AForm)
{
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    return ABuffer && ABuffer->IsEditable();
}

// An option line of AType holding AValue.
template <class TParam>
TrecNbx4ABCParseInfo_OptionItem OptionItem(
    TNbx4SectionOptionItemType AType, TParam TrecNbx4ABCParseInfo_OptionItem::*AParam, const TParam &AValue)
{
    TrecNbx4ABCParseInfo_OptionItem AItem;
    AItem.Initialize(AType);
    AItem.*AParam = AValue;
    return AItem;
}

// The option lines written over the first line of each type (or added), one undoable edit.
bool ApplyOptionItems(TFormNbx4Main &AForm, const TOptionItems &AItems)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AItems](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        AEdit.Items = ABuffer.ABCBuffer().SectionOptions_EditItems(AItems);
        return !AEdit.Items.empty();
    };
    return AForm.ApplyCommand(ACommand, false);
}

// The dialog of an info record filled with the document's values; OK writes the lines AToItems
// makes of the record. Cancel changes nothing.
template <class TInfo, class TToItems>
bool EditOptionsWithDialog(TFormNbx4Main &AForm, bool (*AExecute)(TInfo &), TToItems AToItems)
{
    if (!ScoreIsEditable(AForm)) return false;
    TInfo AInfo;
    AInfo.SetToDefault();
    if (!AExecute(AInfo)) return false;
    return ApplyOptionItems(AForm, AToItems(static_cast<const TInfo &>(AInfo)));
}

// ---- Fonts as the document writes them ------------------------------------------------------------

// The font a usage's line asks for when that family is installed nowhere (the usage then shows its
// default font); False when the usage shows what its line asks for, or has no line.
bool FontOfMissingFamily(const TNbx4ABCBuffer &AABCBuffer, TNbx4FontUsage AUsage, TrecNbx4FontInfo &AFont)
{
    // A later line of a usage overrides an earlier one: the last is in force.
    const TrecNbx4ABCParseInfo_FontInfo *ALine = nullptr;
    for (const TrecNbx4ABCParseInfo_FontInfo &AItem : AABCBuffer.Section_Fonts.Buffer)
        if (AItem.FontUsage == AUsage) ALine = &AItem;
    if (!ALine) return false;
    const bool bMissing = std::any_of(AABCBuffer.FontsCheckInfoArray.begin(), AABCBuffer.FontsCheckInfoArray.end(),
        [&](const TNbx4ABCBuffer::TrecNbx4FontCheckInfoItem &ACheck) {
            return ACheck.FontUsage == AUsage
                && ACheck.FamilyName.compare(ALine->FontInfo.FamilyName, Qt::CaseInsensitive) == 0;
        });
    if (bMissing) AFont = ALine->FontInfo;
    return bMissing;
}

// The fonts in use, with every usage whose family is missing holding the font its line asks for.
TrecNbx4FontInfos FontsAsWritten(const TNbx4ABCBuffer &AABCBuffer, const TrecNbx4FontInfos &AInUse)
{
    TrecNbx4FontInfos AFonts = AInUse;
    for (const TNbx4ABCBuffer::TrecNbx4FontCheckInfoItem &ACheck : AABCBuffer.FontsCheckInfoArray) {
        TrecNbx4FontInfo AFont;
        if (FontOfMissingFamily(AABCBuffer, ACheck.FontUsage, AFont)) AFonts[ACheck.FontUsage] = AFont;
    }
    return AFonts;
}

} // namespace

TNbx4ABCTextReplaceItems Nbx4TitleBlockFontItems(
    const TNbx4ABCBuffer &AABCBuffer, const TrecNbx4FontInfos &ABefore, const TrecNbx4FontInfos &AAfter)
{
    std::vector<TNbx4ABCBuffer::TrecNbx4SectionItemEdit> AEdits;
    for (TNbx4FontUsage AUsage :
        {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression}) {
        TrecNbx4ABCParseInfo_FontInfo AItem;
        AItem.FontUsage = AUsage;
        AItem.FontInfo = AAfter[AUsage];
        TrecNbx4FontInfo AAsked;
        if (FontOfMissingFamily(AABCBuffer, AUsage, AAsked)) {
            AAsked.Size = std::max(AAsked.Size + AAfter[AUsage].Size - ABefore[AUsage].Size, 0.1f);
            AItem.FontInfo = AAsked;
        }
        // Over the first line of the usage, as every font line is written.
        TRkRange ARange = TRkRange::Invalid();
        for (const TrecNbx4ABCParseInfo_FontInfo &ALine : AABCBuffer.Section_Fonts.Buffer)
            if (ALine.FontUsage == AUsage) {
                ARange = ALine.Header.ABCTextRange;
                break;
            }
        AEdits.push_back(TNbx4ABCBuffer::TrecNbx4SectionItemEdit {AItem.ToABCText(), ARange});
    }
    return AABCBuffer.SectionItems_EditItems(astFonts, AEdits);
}

namespace {

// ---- The title block -------------------------------------------------------------------------------

// The replacement that writes an empty title section: the section name alone on its line.
TrecNbx4ABCTextReplaceItem EmptyTitleSection(const TNbx4ABCBuffer &AABCBuffer)
{
    TrecNbx4SectionTitleBuffer AEmpty;
    AEmpty.SetToDefault();
    TrecNbx4ABCTextReplaceItem AItem = AABCBuffer.SectionTitle_EditTitleBlock(AEmpty);
    const QString AName = QStringLiteral(".Title");
    if (AItem.TextRange.Length == 0) {
        // The score has no title section: the name alone goes at the end, on a line of its own.
        AItem.NewText = u'\r' + AName;
        return AItem;
    }
    // The section is written without its last line break when the text has one after it.
    AItem.NewText = AItem.NewText.endsWith(u'\r') ? AName + u'\r' : AName;
    return AItem;
}

// The score's title buffer with one change, written back as one undoable edit.
bool ChangeTitleBuffer(TFormNbx4Main &AForm, const std::function<void(TrecNbx4SectionTitleBuffer &)> &AChange)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AChange](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        const TNbx4ABCBuffer &AABCBuffer = ABuffer.ABCBuffer();
        TrecNbx4SectionTitleBuffer ATitle = AABCBuffer.Section_Title.Buffer;
        AChange(ATitle);
        const TrecNbx4ABCTextReplaceItem AItem = AABCBuffer.SectionTitle_EditTitleBlock(ATitle);
        if (AItem.IsInvalid()) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return AForm.ApplyCommand(ACommand, false);
}

} // namespace

// ---- The title block -------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditTitleBlock(int32_t AInitItem)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ScoreIsEditable(*this)) return false;
    const TrecNbx4SectionTitleBuffer &AScoreTitle = ABuffer->ABCBuffer().Section_Title.Buffer;
    TrecNbx4FormInfo_EditTitleBlock AInfo;
    AInfo.SetToDefault();
    if (ABuffer->IsEmpty_Title()) {
        AInfo.EditType = setAdd;
        AInfo.Value.LinePosArray = AScoreTitle.LinePosArray;
    } else {
        AInfo.EditType = setChange;
        AInfo.Value = AScoreTitle;
    }
    // The editor steps font sizes in the fonts in use at once.
    const TrecNbx4FontInfos AFontsBefore = Nbx4Globals().DocFontInfos;
    bool bFontsAdjusted = false;
    if (!ExecuteEditTitleBlock(AInfo, bFontsAdjusted, false, AInitItem)) return false;
    const TrecNbx4FontInfos AFontsAfter = Nbx4Globals().DocFontInfos;

    TrecNbx4Command ACommand;
    ACommand.Calc = [&](const TNbx4SimpleBuffer &AScore, TrecNbx4CommandEdit &AEdit) {
        const TNbx4ABCBuffer &AABCBuffer = AScore.ABCBuffer();
        const TrecNbx4ABCTextReplaceItem AItem = AInfo.EditType == setRemove
            ? EmptyTitleSection(AABCBuffer)
            : AABCBuffer.SectionTitle_EditTitleBlock(AInfo.Value);
        if (AItem.IsInvalid()) return false;
        AEdit.Items.push_back(AItem);
        if (bFontsAdjusted) {
            const TNbx4ABCTextReplaceItems AFontItems = Nbx4TitleBlockFontItems(AABCBuffer, AFontsBefore, AFontsAfter);
            AEdit.Items.insert(AEdit.Items.end(), AFontItems.begin(), AFontItems.end());
        }
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_EditTitleBlock_ChangeKey(int32_t ANewInitKey)
{
    return ChangeTitleBuffer(
        *this, [ANewInitKey](TrecNbx4SectionTitleBuffer &ATitle) { ATitle.ChangeFirstKey(ANewInitKey); });
}

bool TFormNbx4Main::Operation_EditTitleBlock_ChangeTempo(float ANewInitTempo)
{
    return ChangeTitleBuffer(
        *this, [ANewInitTempo](TrecNbx4SectionTitleBuffer &ATitle) { ATitle.ChangeInitTempo(ANewInitTempo); });
}

// ---- Document options ---------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditOptions_Accomp()
{
    return EditOptionsWithDialog(*this, ExecuteEditOptions_Accomp, [](const TrecNbx4FormInfo_EditOptions_Accomp &A) {
        return TOptionItems {OptionItem(soitAccomp, &TrecNbx4ABCParseInfo_OptionItem::Param_Accomp, A.Value)};
    });
}

bool TFormNbx4Main::Operation_EditOptions_DrumPitchChar()
{
    return EditOptionsWithDialog(
        *this, ExecuteEditOptions_DrumPitchChar, [](const TrecNbx4FormInfo_EditOptions_DrumPitchChar &A) {
            return TOptionItems {
                OptionItem(soitDrumPitchChar, &TrecNbx4ABCParseInfo_OptionItem::Param_DrumPitchChar, A.Value)};
        });
}

bool TFormNbx4Main::Operation_EditOptions_FitFactor()
{
    return EditOptionsWithDialog(
        *this, ExecuteEditOptions_FitFactor, [](const TrecNbx4FormInfo_EditOptions_FitFactor &A) {
            return TOptionItems {OptionItem(soitFitFactor, &TrecNbx4ABCParseInfo_OptionItem::Param_FitFactor, A.Value)};
        });
}

bool TFormNbx4Main::Operation_EditOptions_Lyric()
{
    return EditOptionsWithDialog(*this, ExecuteEditOptions_Lyric, [](const TrecNbx4FormInfo_EditOptions_Lyric &A) {
        return TOptionItems {OptionItem(soitLyric, &TrecNbx4ABCParseInfo_OptionItem::Param_Lyric, A.Value)};
    });
}

bool TFormNbx4Main::Operation_EditOptions_SpecialMeter()
{
    return EditOptionsWithDialog(
        *this, ExecuteEditOptions_SpecialMeter, [](const TrecNbx4FormInfo_EditOptions_SpecialMeter &A) {
            return TOptionItems {
                OptionItem(soitSpecialMeter, &TrecNbx4ABCParseInfo_OptionItem::Param_SpecialMeter, A.Value)};
        });
}

bool TFormNbx4Main::Operation_EditOptions_Arc()
{
    return EditOptionsWithDialog(*this, ExecuteEditOptions_Arc, [](const TrecNbx4FormInfo_EditOptions_Arc &A) {
        return TOptionItems {OptionItem(soitArc, &TrecNbx4ABCParseInfo_OptionItem::Param_Arc, A.Value)};
    });
}

bool TFormNbx4Main::Operation_EditOptions_Chord()
{
    return EditOptionsWithDialog(*this, ExecuteEditOptions_Chord, [](const TrecNbx4FormInfo_EditOptions_Chord &A) {
        return TOptionItems {OptionItem(soitChord, &TrecNbx4ABCParseInfo_OptionItem::Param_Chord, A.Value)};
    });
}

bool TFormNbx4Main::Operation_EditOptions_HorzSpacing()
{
    // Two lines: the advance widths and the least gaps.
    return EditOptionsWithDialog(
        *this, ExecuteEditOptions_HorzSpacing, [](const TrecNbx4FormInfo_EditOptions_HorzSpacing &A) {
            return TOptionItems {
                OptionItem(soitHorzSpacing_AW, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_AW, A.Value.AW),
                OptionItem(soitHorzSpacing_Gap, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_Gap, A.Value.Gap)};
        });
}

bool TFormNbx4Main::Operation_EditOptions_VertSpacing()
{
    return EditOptionsWithDialog(
        *this, ExecuteEditOptions_VertSpacing, [](const TrecNbx4FormInfo_EditOptions_VertSpacing &A) {
            return TOptionItems {OptionItem(
                soitVertSpacing, &TrecNbx4ABCParseInfo_OptionItem::Param_VertSpacing, A.Value.VertSpacingParam)};
        });
}

bool TFormNbx4Main::Operation_EditNoteFonts()
{
    return EditOptionsWithDialog(*this, ExecuteEditNoteFonts, [](const TrecNbx4FormInfo_EditNoteFonts &A) {
        return TOptionItems {OptionItem(soitDigit, &TrecNbx4ABCParseInfo_OptionItem::Param_Digit, A.Value)};
    });
}

bool TFormNbx4Main::Operation_SetupPaper()
{
    return EditOptionsWithDialog(*this, ExecuteSetupPaper, [](const TNbx4FormEditOptions_SetupPaper &A) {
        return TOptionItems {OptionItem(soitPaper, &TrecNbx4ABCParseInfo_OptionItem::Param_Paper, A.Value)};
    });
}

// ---- Text fonts -----------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditTextFonts(int32_t AInitPageIndex)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ScoreIsEditable(*this)) return false;
    const TrecNbx4FontInfos AFontsBefore = FontsAsWritten(ABuffer->ABCBuffer(), Nbx4Globals().DocFontInfos);
    TrecNbx4FormInfo_EditTextFonts AInfo;
    AInfo.SetToDefault();
    AInfo.Value = AFontsBefore;
    AInfo.InitPageIndex = AInitPageIndex;
    if (!ExecuteEditTextFonts(AInfo)) return false;

    TrecNbx4Command ACommand;
    ACommand.Calc = [&AInfo](const TNbx4SimpleBuffer &AScore, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        AScore.ABCBuffer().SectionFonts_UpdateAllFonts(AInfo.Value, AItem);
        if (AItem.IsInvalid()) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    if (!ApplyCommand(ACommand, false)) return false;
    // The floating tool window draws its special-text buttons in the fonts of special texts 3 and 4.
    if (!(AInfo.Value[fuAttachText3] == AFontsBefore[fuAttachText3])
        || !(AInfo.Value[fuAttachText4] == AFontsBefore[fuAttachText4]))
        Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();
    return true;
}

void TFormNbx4Main::Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged()
{
    if (!FloatToolExists()) return;
    FFormFloatTool->UpdateExtendSymbolButtons_External();
}

// ---- One step of a size: note digits, lyric fonts, title-block fonts; the spacing presets -----------

namespace {
// One font-size step in mm (the title-block editor's), and the least size a step leaves.
constexpr float cFontSizeStep = 0.5f;
constexpr float cFontSizeMin = 0.1f;

float SteppedSize(float ASize, bool bNarrow)
{
    return std::max(ASize + (bNarrow ? -cFontSizeStep : cFontSizeStep), cFontSizeMin);
}

// The fonts of the usages one step larger or smaller, the .Fonts section rewritten as the text-font
// dialog writes it; False when no size moves (all at the least size already).
bool ZoomFontSizes(TFormNbx4Main &AForm, std::initializer_list<TNbx4FontUsage> AUsages, bool bNarrow)
{
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    if (!ScoreIsEditable(AForm)) return false;
    TrecNbx4FontInfos AFonts = FontsAsWritten(ABuffer->ABCBuffer(), Nbx4Globals().DocFontInfos);
    bool bChanged = false;
    for (TNbx4FontUsage AUsage : AUsages) {
        const float ASize = SteppedSize(AFonts[AUsage].Size, bNarrow);
        bChanged = bChanged || ASize != AFonts[AUsage].Size;
        AFonts[AUsage].Size = ASize;
    }
    if (!bChanged) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AFonts](const TNbx4SimpleBuffer &AScore, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        AScore.ABCBuffer().SectionFonts_UpdateAllFonts(AFonts, AItem);
        if (AItem.IsInvalid()) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return AForm.ApplyCommand(ACommand, false);
}
} // namespace

bool TFormNbx4Main::Operation_ZoomFontSize_Note(bool bNarrow)
{
    if (!ScoreIsEditable(*this)) return false;
    TrecNbx4FormInfo_EditNoteFonts AInfo;
    AInfo.SetToDefault();
    const float AHeight = SteppedSize(AInfo.Value.Height, bNarrow);
    if (AHeight == AInfo.Value.Height) return false;
    AInfo.Value.Height = AHeight;
    return ApplyOptionItems(
        *this, TOptionItems {OptionItem(soitDigit, &TrecNbx4ABCParseInfo_OptionItem::Param_Digit, AInfo.Value)});
}

bool TFormNbx4Main::Operation_ZoomFontSize_Lyric(bool bNarrow)
{
    return ZoomFontSizes(*this, {fuLyric, fuLyricPrefix, fuLyricVerseIndex, fuLyricExtra1, fuLyricExtra2}, bNarrow);
}

bool TFormNbx4Main::Operation_ZoomFontSize_TitleBlock(bool bNarrow)
{
    return ZoomFontSizes(
        *this, {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression}, bNarrow);
}

bool TFormNbx4Main::Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TNbx4HorzSpacingFavorites Favorite)
{
    if (!ScoreIsEditable(*this)) return false;
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value AValue;
    AValue.SetHorzSpacingFavoriteIndex(Favorite);
    return ApplyOptionItems(*this,
        TOptionItems {
            OptionItem(soitHorzSpacing_AW, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_AW, AValue.AW),
            OptionItem(soitHorzSpacing_Gap, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_Gap, AValue.Gap)});
}
