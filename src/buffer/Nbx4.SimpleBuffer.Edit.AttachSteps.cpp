// Quick value steps on an existing attachment, made without a dialog: the colour of a text, the
// next or previous bar number, chord marker, note, circled note or first character of a text, the
// next or previous glyph of an extension symbol, the tuplet number of an attach arc. Each copies the
// attachment's item, changes one value and rewrites the whole line through the kind's base as a
// change, so the base's tests (and its refusal of an item cut on reading) hold here too.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Text.h"

#include <algorithm>

namespace {

TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

// One scale degree down or up, the accidental dropped; False past the lowest or highest octave.
bool StepDegree(TrecNbx4Pitch &APitch, bool bDecrease)
{
    return bDecrease ? APitch.Adjust_Natural_1th_Down() : APitch.Adjust_Natural_1th_Up();
}

} // namespace

bool TNbx4SimpleBuffer::_CanRewriteAttachText(
    int32_t AAttachIndex, const QString &AText_ABC, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P || !P->IsText()) return false;
    TrecNbx4SectionItem_Attachments Value = *P;
    Value.Text.SetABCTextFromEscapedText(AText_ABC);
    return CanEditAttachText(setChange, -1, AAttachIndex, Value, AItem);
}

bool TNbx4SimpleBuffer::_AttachStep_Highlight(int32_t &AAttachIndex) const
{
    AAttachIndex = Highlight_IsAttach() ? Highlight_GetAttachIndex() : -1;
    return Attach_CheckIndex(AAttachIndex);
}

// ---- Colour -----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeColor_AttachText(
    int32_t AAttachText, TGPColor NewColor, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachText);
    if (!P || !P->IsText()) return false;
    TrecNbx4SectionItem_Attachments Value = *P;
    if (NewColor == 0) {
        Value.Text.Color = Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
        Value.Text.bAutoColor = true;
    } else {
        Value.Text.Color = NewColor;
        Value.Text.bAutoColor = false;
    }
    return CanEditAttachText(setChange, -1, AAttachText, Value, AItem);
}

// ---- Special texts ----------------------------------------------------------------------------------

// The number keeps the digits it was written with, at least two ("09" lowered is "08").
bool TNbx4SimpleBuffer::CanChangeAttachText_BarNumber(
    int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    QString Number;
    int32_t FrameType = 0;
    if (!Attach_IsAttachText_BarNumber(AAttachIndex, Number, FrameType)) return false;
    bool bOk = false;
    const int32_t Old = Number.trimmed().toInt(&bOk);
    if (!bOk) return false;
    const int32_t Digits = std::max<int32_t>(int32_t(Number.trimmed().size()), 2);
    return _CanRewriteAttachText(
        AAttachIndex, GetABCText_BarNumber(bDecrease ? Old - 1 : Old + 1, FrameType, Digits), AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachText_BarNumber_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Attach = -1;
    return _AttachStep_Highlight(Attach) && CanChangeAttachText_BarNumber(Attach, bDecrease, AItem);
}

// Every marker "[o2]".."[o7]" one step down (or "[o6]".."[o1]" up), lower and upper case alike; the
// markers are walked from the end they move towards, so each moves once and one already at the end
// stays (two markers may then meet).
bool TNbx4SimpleBuffer::CanChangeAttachText_ChordName(
    int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    QString Name;
    if (!Attach_IsAttachText_ChordName(AAttachIndex, Name)) return false;
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P) return false;
    QString Text = P->Text.GetABCText();
    for (const QChar O : {u'o', u'O'}) {
        const auto Marker = [O](int32_t N) { return u'[' + QString(O) + QString::number(N) + u']'; };
        if (bDecrease)
            for (int32_t N = 2; N <= 7; ++N) Text.replace(Marker(N), Marker(N - 1));
        else
            for (int32_t N = 6; N >= 1; --N) Text.replace(Marker(N), Marker(N + 1));
    }
    return _CanRewriteAttachText(AAttachIndex, Text, AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachText_ChordName_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Attach = -1;
    return _AttachStep_Highlight(Attach) && CanChangeAttachText_ChordName(Attach, bDecrease, AItem);
}

// A pure note is a braced element of the free-text notation; written without its braces it would
// read back as a plain text, so the braces are kept.
bool TNbx4SimpleBuffer::CanChangeAttachText_PureNote(
    int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    TrecNbx4MusicPureNote Note;
    if (!Attach_IsAttachText_PureNote(AAttachIndex, Note)) return false;
    if (!StepDegree(Note.Pitch, bDecrease)) return false;
    return _CanRewriteAttachText(AAttachIndex, u'{' + GetABCText_PureNote(Note) + u'}', AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachText_PureNote_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Attach = -1;
    return _AttachStep_Highlight(Attach) && CanChangeAttachText_PureNote(Attach, bDecrease, AItem);
}

// "pitches[,number]": the first pitch moves, the number (0 when left out) is written always.
bool TNbx4SimpleBuffer::CanChangeAttachText_NoteWithCircle(
    int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    QString Parameter;
    if (!Attach_IsAttachText_NoteWithCircle(AAttachIndex, Parameter)) return false;
    const QStringList Parts = Parameter.split(u',');
    TNbx4PitchArray Pitches = Pitches_FromABCText(Parts.value(0).trimmed());
    if (Pitches.empty()) return false;
    int32_t Number = 0;
    if (Parts.size() > 1) Number = Parts[1].trimmed().toInt();
    TrecNbx4Pitch Pitch = Pitches.front();
    if (!StepDegree(Pitch, bDecrease)) return false;
    const QString Text = QStringLiteral("{%1%2,%3}").arg(u"nwc:"_qs, Pitch.ToABCText(), QString::number(Number));
    return _CanRewriteAttachText(AAttachIndex, Text, AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachText_NoteWithCircle_Highlight(
    bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Attach = -1;
    return _AttachStep_Highlight(Attach) && CanChangeAttachText_NoteWithCircle(Attach, bDecrease, AItem);
}

// The first character (a whole code point) one code lower or higher; the text escaped anew. An
// empty text has no first character and is refused.
bool TNbx4SimpleBuffer::CanChangeAttachText_NormalText_ChangeFirstChar(
    int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    QString Text;
    if (!Attach_IsAttachText_NormalText(AAttachIndex, Text) || Text.isEmpty()) return false;
    QList<uint> Codes = Text.toUcs4();
    if (Codes.isEmpty()) return false;
    const uint Code = bDecrease ? Codes.front() - 1 : Codes.front() + 1;
    // No step below U+0001, above the last code point, or onto a lone surrogate.
    if (Code == 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return false;
    Codes.front() = Code;
    const QString NewText = QString::fromUcs4(reinterpret_cast<const char32_t *>(Codes.constData()), Codes.size());
    return _CanRewriteAttachText(AAttachIndex, ABC_Text_Escape(NewText, false, false, false), AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(
    bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Attach = -1;
    return _AttachStep_Highlight(Attach) && CanChangeAttachText_NormalText_ChangeFirstChar(Attach, bDecrease, AItem);
}

// ---- Extension glyphs and attach arcs ----------------------------------------------------------------

bool TNbx4SimpleBuffer::CanEditAttachExtend_ChangeFirstChar(
    int32_t AAttachExtend, bool bPrevChar, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachExtend);
    if (!P || !P->IsExtend()) return false;
    TrecNbx4SectionItem_Attachments Value = *P;
    if (!(bPrevChar ? Value.Extend.EditFirstChar_Prev() : Value.Extend.EditFirstChar_Next())) return false;
    return CanEditAttachExtend(setChange, -1, AAttachExtend, Value, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachExtend_ChangeFirstChar_Highlight(
    bool bPrevChar, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Attach = -1;
    return _AttachStep_Highlight(Attach) && CanEditAttachExtend_ChangeFirstChar(Attach, bPrevChar, AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachArc_TupletNumber(
    int32_t AAttachArc, int32_t Value, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachArc);
    if (!P || !P->IsArc() || !P->Arc.IsFull()) return false;
    TrecNbx4SectionItem_Attachments NewValue = *P;
    NewValue.Arc.TupletNumber = Value;
    return CanEditAttachArc(setChange, -1, AAttachArc, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanChangeAttachArc_TupletNumber_Highlight(
    int32_t Value, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem = InvalidItem();
    NewHighlight = Highlight_Get();
    int32_t Attach = -1;
    if (!Selection_IsEmpty() || !_AttachStep_Highlight(Attach)) return false;
    return CanChangeAttachArc_TupletNumber(Attach, Value, AItem);
}
