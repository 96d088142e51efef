/*
 * Fills an attached-text record with plain text or with one braced element of the free-text
 * notation. The figure builders join their values with commas, wrap them through Element and store
 * the result through SetABCText, which applies the length limit and sets bABCText_Cut. They
 * replace only the text, so font usage, transform and colour stay as they were, whereas the two
 * Initialize methods reset the whole record first.
 */
#include "Nbx4.ABC.AttachText.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.ABC.VoiceText.h"

namespace {

// Rounds to one decimal, 12.34 giving "12.3". QString::number ignores the user's locale, so the
// decimal mark is a point and cannot be mistaken for the comma between values.
QString OneDecimal(float AValue)
{
    return QString::number(double(AValue), 'f', 1);
}

QString TrueFalse(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

// One element of the text notation: "{" prefix values "}".
QString Element(const char *APrefix, const QString &AValues)
{
    return u'{' + QLatin1String(APrefix) + AValues + u'}';
}

TGPColor PageForeground()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

void TrecNbx4SymbolAttachText::SetToDefault()
{
    NoteStyleIndex = TrecNbx4NoteStyleIndex();
    FontUsage = fuAttachText1;
    Text_ABC.clear();
    Transform.SetToDefault();
    Ocupy = TNbx4AttachmentsOcupyTypes();
    // Only a snapshot: while bAutoColor is true, GetColor asks the page again and ignores this
    // value.
    Color = PageForeground();
    bAutoColor = true;
    bABCText_Cut = false;
}

void TrecNbx4SymbolAttachText::SetABCTextFromRealText(const QString &AText)
{
    // Escaping comes before the cut, so MaxTextLength counts escaped characters.
    SetABCTextFromEscapedText(ABC_Text_Escape(AText, false, false, false));
}

TGPColor TrecNbx4SymbolAttachText::GetColor() const
{
    return bAutoColor ? PageForeground() : Color;
}

void TrecNbx4SymbolAttachText::InitializeToNormalText(
    const QString &AText, TNbx4FontUsage AFontUsage, TNbx4AttachmentsOcupyTypes AOcupy)
{
    // The reset must come first, as it would wipe the font usage, text and room set below.
    SetToDefault();
    FontUsage = AFontUsage;
    SetABCTextFromRealText(AText);
    Ocupy = AOcupy;
}

void TrecNbx4SymbolAttachText::InitializeToRightGrace(
    const TNbx4PitchArray &APitches, TNbx4AttachmentsOcupyTypes AOcupy)
{
    SetToDefault();
    SetABCText(Element("hyy:", Pitches_ToABCText_Plain(APitches)));
    Ocupy = AOcupy;
}

void TrecNbx4SymbolAttachText::SetABCTextToArc(float ALength, int32_t AStyle)
{
    SetABCText(Element("arc:", OneDecimal(ALength) + u',' + QString::number(AStyle)));
}

// Type 2, upright, length 12.5 gives "{glv:2,12.5}"; with text "A" at position 1 it gives
// "{glv:2,12.5,A,1}". An empty text drops the position too.
QString TrecNbx4SymbolAttachText::GetABCTextOfGeneralLine(
    TNbx4GeneralLineType AType, bool bVert, float ALength, const QString &AText, TNbx4FangZiTextPos ATextPos)
{
    QString Values = QString::number(int32_t(AType)) + u',' + OneDecimal(ALength);
    if (!AText.isEmpty()) Values += u',' + AText + u',' + QString::number(int32_t(ATextPos));
    return Element(bVert ? "glv:" : "glh:", Values);
}

void TrecNbx4SymbolAttachText::SetABCTextToGeneralLine(
    TNbx4GeneralLineType AType, bool bVert, float ALength, const QString &AText, TNbx4FangZiTextPos ATextPos)
{
    SetABCText(GetABCTextOfGeneralLine(AType, bVert, ALength, AText, ATextPos));
}

// The second comma stays even for an empty text: type 1 and length 20 give "{ims:1,20.0,}".
void TrecNbx4SymbolAttachText::SetABCTextToInsideMeasure(int32_t AType, float ALength, const QString &AText)
{
    SetABCText(Element("ims:", QString::number(AType) + u',' + OneDecimal(ALength) + u',' + AText));
}

void TrecNbx4SymbolAttachText::SetABCTextToRectangle(const TGPSizeF &ASize, bool bDashed, bool bFilled)
{
    SetABCText(Element("rct:",
        OneDecimal(ASize.Width) + u',' + OneDecimal(ASize.Height) + u',' + TrueFalse(bDashed) + u','
            + TrueFalse(bFilled)));
}

// Semicolons part the lines, since commas part the values: "a" and "b" at length 30 give
// "{sct:30.0,a;b}".
void TrecNbx4SymbolAttachText::SetABCTextToScatterText(float ALength, const QStringList &ALines)
{
    SetABCText(Element("sct:", OneDecimal(ALength) + u',' + ALines.join(u';')));
}

void TrecNbx4SymbolAttachText::SetABCTextToSolidLine(bool bVert, float ALength)
{
    SetABCText(Element(bVert ? "slv:" : "slh:", OneDecimal(ALength)));
}

void TrecNbx4SymbolAttachText::SetABCTextToWaveLine(bool bVert, float ALength)
{
    SetABCText(Element(bVert ? "wlv:" : "wlh:", OneDecimal(ALength)));
}

bool ABC_AttachText_IsNormalTextOnly(const QString &AText_ABC)
{
    TrecNbx4ABCParseInfo_Text Info;
    int32_t Last = -1;
    if (!ABC_SymbolText_Parse(AText_ABC, TRkRange::Create(0, int32_t(AText_ABC.size())), false, Last, Info)) return true;
    return Info.IsNormalTextOnly();
}
