/*
 * Splits the text of a voice's text symbol into typed elements and reads the value forms written
 * in braces. ABC_SymbolText_Parse finds the content, steps through it with
 * ABC_SymbolText_ParseElement and then tries the control options behind it. An element is a run of
 * blanks, a braced group or a plain run; ReadValueForm offers the inside of a group to the form
 * readers in turn, and a group that none accepts becomes normal text. The readers are tried on one
 * shared element, so they fill it only after all their required values have been read.
 */
#include "Nbx4.ABC.VoiceText.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.ABC.VoiceKey.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Globals.h"

#include <QStringList>

namespace {

// The two characters backslash and "n" as they are written in the score text, not a line feed.
const QString BackslashN = QStringLiteral("\\n");

// The range's values, split at "," outside braces and trimmed.
std::vector<TRkRange> Values(const QString &AText, const TRkRange &ARange)
{
    // Nothing after a keyword gives no values at all, so the callers' tests on the size reject it.
    if (!ARange.IsNonEmpty()) return {};
    return ABC_Scan_SplitRange(AText, ARange, u',', true, true);
}

bool ReadFloatValue(const QString &AText, const TRkRange &AValue, float &AResult)
{
    int32_t Last = -1;
    return AValue.IsNonEmpty() && ABC_Scan_ReadFloat(AText, AValue, AResult, Last, true);
}

// Unlike a bare ABC_Scan_ReadInteger, this demands that the number fill the whole value: "12x" is
// refused instead of being read as 12.
bool ReadIntegerValue(const QString &AText, const TRkRange &AValue, int32_t &AResult)
{
    int32_t Last = -1;
    return AValue.IsNonEmpty() && ABC_Scan_ReadInteger(AText, AValue, AResult, Last) && Last == AValue.GetEndIndex();
}

// Holds to the same rule as ReadIntegerValue: characters left over after the boolean make the
// value unreadable.
bool ReadBoolValue(const QString &AText, const TRkRange &AValue, bool &AResult)
{
    int32_t Last = -1;
    return AValue.IsNonEmpty() && ABC_Scan_ReadBool(AText, AValue, true, AResult, Last) && Last == AValue.GetEndIndex();
}

// The rest of the inside after a keyword of ALength characters that must match at its start;
// keyword forms need an inside longer than AMinInside characters.
bool AfterKeyword(
    const QString &AText, const TRkRange &AInside, const QString &AKeyword, int32_t AMinInside, TRkRange &ARest)
{
    // With a keyword of four characters and AMinInside 4, at least one character must follow:
    // "GAP:" alone is refused, "GAP:5" goes on.
    if (AInside.Length <= AMinInside || !ABC_Scan_MatchKeyword(AText, AInside, AKeyword, false, true)) return false;
    // For "GAP:5" starting at position 10 the rest is 14..14. It is not trimmed here; callers that
    // want a number trim it or split it first.
    ARest = TRkRange::Create2(AInside.StartIndex + int32_t(AKeyword.size()), AInside.GetEndIndex());
    return true;
}

// One of two keywords (the index tells which) and the rest after it.
bool AfterKeywords(const QString &AText, const TRkRange &AInside, const QStringList &AKeywords, int32_t AMinInside,
    int32_t &AIndex, TRkRange &ARest)
{
    int32_t Last = -1;
    if (AInside.Length <= AMinInside
        || !ABC_Scan_MatchLongestKeyword(AText, AInside, AKeywords, false, true, AIndex, Last))
        return false;
    // The keywords may differ in length, so the rest is counted from the end of the one that
    // matched.
    ARest = TRkRange::Create2(Last + 1, AInside.GetEndIndex());
    return true;
}

QString RawText(const QString &AText, const TRkRange &ARange)
{
    return ARange.IsNonEmpty() ? ABC_Scan_GetRangeText(AText, ARange) : QString();
}

// A straight line: one keyword for vertical, one for horizontal, and a length.
bool ReadLine(const QString &AText, const TRkRange &AInside, const QString &AVert, const QString &AHorz, bool &bVert,
    float &ALength)
{
    // The index follows the order of the list passed below: 0 is the vertical keyword, 1 the
    // horizontal one.
    int32_t Index = -1;
    TRkRange Rest;
    if (!AfterKeywords(AText, AInside, {AVert, AHorz}, 4, Index, Rest)) return false;
    // Read into a local first, so that bVert and ALength keep their values when the number does
    // not read.
    float Length = 0.0f;
    if (!ReadFloatValue(AText, ABC_Scan_TrimRange(AText, Rest), Length)) return false;
    bVert = Index == 0;
    ALength = Length;
    return true;
}

// Width, height, dashed and optionally filled, after the keyword.
bool ReadBox(const QString &AText, const TRkRange &AInside, const QString &AKeyword, TGPSizeF &ASize, bool &bDashed,
    bool &bFilled)
{
    TRkRange Rest;
    if (!AfterKeyword(AText, AInside, AKeyword, 4, Rest)) return false;
    const std::vector<TRkRange> V = Values(AText, Rest);
    float W = 0.0f, H = 0.0f;
    bool Dashed = false, Filled = false;
    // Width, height and dashed are required; one that is absent or unreadable rejects the whole
    // form.
    if (V.size() < 3 || !ReadFloatValue(AText, V[0], W) || !ReadFloatValue(AText, V[1], H)
        || !ReadBoolValue(AText, V[2], Dashed))
        return false;
    // The fill flag is optional: an absent or unreadable fourth value means not filled and does
    // not reject the box.
    if (V.size() > 3 && !ReadBoolValue(AText, V[3], Filled)) Filled = false;
    ASize = TGPSizeF {W, H};
    bDashed = Dashed;
    bFilled = Filled;
    return true;
}

// A raw text after the keyword.
bool ReadRawRest(const QString &AText, const TRkRange &AInside, const QString &AKeyword, QString &AValue)
{
    TRkRange Rest;
    if (!AfterKeyword(AText, AInside, AKeyword, 4, Rest)) return false;
    // The rest is not split or trimmed, so commas and blanks in it belong to the value. It may not
    // be empty, because AfterKeyword asks for more than the keyword.
    AValue = RawText(AText, Rest);
    return true;
}

// Types without a case of their own, among them the wave, solid and general lines, chord names and
// scatter text, share pitText_Text with the normal text.
TNbx4ABCParseInfoType ParseInfoTypeOf(TNbx4TextElementType AType)
{
    switch (AType) {
    case stetWhiteSpace:
        return pitText_WhiteSpace;
    case stetKeyAndMeters:
        return pitText_KeyAndMeters;
    case stetPureNote:
        return pitText_PureNote;
    case stetGap:
        return pitText_Gap;
    case stetTempo:
        return pitText_Tempo;
    case stetGrace:
        return pitText_Grace;
    case stetChord:
        return pitText_Chord;
    case stetBarNumber:
        return pitText_BarNumber;
    case stetRectangle:
        return pitText_Rectangle;
    case stetEllipse:
        return pitText_Ellipse;
    case stetArc:
        return pitText_Arc;
    default:
        return pitText_Text;
    }
}

// Chooses the token type under which the element's range is recorded. Several element types share
// one: a gap and a tempo are both numbers, a pure note and a chord both pitches.
TNbx4ABCTokenType TokenTypeOf(TNbx4TextElementType AType)
{
    switch (AType) {
    case stetWhiteSpace:
        return ttGeneral;
    case stetGap:
    case stetTempo:
        return ttNumber;
    case stetKeyAndMeters:
        return ttKeyAndMeters;
    case stetPureNote:
    case stetChord:
        return ttNote_Pitches;
    case stetGrace:
        return ttNote_Grace;
    default:
        return ttString;
    }
}

// Completes the header from the element, so Element.aType must be set before the call. The old
// tokens are cleared first, which leaves exactly one token, covering ARange.
void FinishElement(TrecNbx4ABCParseInfo_TextElement &AElement, const TRkRange &ARange)
{
    AElement.Header.aType = ParseInfoTypeOf(AElement.Element.aType);
    AElement.Header.ABCTextRange = ARange;
    AElement.Header.TokenItems.clear();
    AElement.Header.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(TokenTypeOf(AElement.Element.aType), ARange));
}

void SetNormalTextElement(const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_TextElement &AElement)
{
    AElement.Element.aType = stetNormalText;
    // The element holds the decoded text, while ARange still covers the characters as written; the
    // two can differ in length where escapes occur.
    AElement.Element.SetNormalText(ABC_Text_UnescapeRange(AText, ARange));
    FinishElement(AElement, ARange);
}

// The last position before the first character at or after APos that is an opening brace or
// (decoded) a blank; with bBraceStops False only blanks stop the run.
int32_t EndOfRun(const QString &AText, int32_t APos, int32_t AEnd, bool bBraceStops)
{
    int32_t P = APos;
    while (P <= AEnd) {
        // A brace at APos itself does not stop the run; otherwise the run would be empty and the
        // caller would not advance. For "ab{c}" the result is the position of "b".
        if (bBraceStops && P > APos && AText[P] == u'{') break;
        QChar C;
        bool bEscaped = false;
        int32_t Last = -1;
        // One decoded character may take several written ones, so the step goes to the end of what
        // was read and an escape is not cut in two.
        ABC_Scan_ReadChar(AText, TRkRange::Create2(P, AEnd), C, bEscaped, Last);
        if (C.unicode() <= 0x20) break;
        P = Last + 1;
    }
    // If the character at APos is itself a blank, this is APos - 1, an empty run.
    // ABC_SymbolText_ParseElement therefore looks for blanks before it calls.
    return P - 1;
}

// The value forms in their order; the first that reads wins. Each form must fill the whole inside of
// its group: a form that reads only the group's start ("{G7}" as the key name G) would drop the rest
// of what the user wrote, so such a group stays text as written.
bool ReadValueForm(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &E)
{
    // The forms up to the general line begin with a keyword. The key, the pure note and the chord
    // have none and are told apart by their content.
    if (ABC_Scan_ReadTextElement_Gap(AText, AInside, E)) return true;
    if (ABC_SymbolNote_ParseGraceElement(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_BarNumber(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_WaveLine(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_SolidLine(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_GeneralLine(AText, AInside, E)) return true;
    {
        TrecNbx4ABCParseInfo_KeyAndMeters Info;
        int32_t Last = -1;
        // The key reader can succeed on a leading part, so its end is compared with the end of the
        // group here. The other forms carry such tests in their own readers where they need them.
        if (ABC_SymbolKeyAndMeters_Parse(AText, AInside, Info, Last) && Last == AInside.GetEndIndex()) {
            E.aType = stetKeyAndMeters;
            E.KeyAndMeters = Info.KeyAndMeters;
            return true;
        }
    }
    {
        TrecNbx4MusicPureNote Note;
        if (ABC_SymbolNote_ParsePureNote(AText, AInside, Note)) {
            E.aType = stetPureNote;
            E.PureNote = Note;
            return true;
        }
    }
    {
        // ABC_Scan_ReadTempo sets its outputs to defaults even when it fails, so locals keep those
        // values out of the shared element.
        int32_t Tempo = 0;
        TNbx4TempoIsType Type = tit4th;
        if (ABC_Scan_ReadTempo(AText, AInside, Tempo, Type)) {
            E.aType = stetTempo;
            E.Tempo = Tempo;
            E.TempoIsType = Type;
            return true;
        }
    }
    if (ABC_SymbolNote_ParseChordElement(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_Rectangle(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_Ellipse(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_Arc(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_Ims(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_ChordName(AText, AInside, E)) return true;
    if (ABC_Scan_ReadTextElement_NoteWithCircle(AText, AInside, E)) return true;
    return ABC_Scan_ReadTextElement_ScatterText(AText, AInside, E);
}

} // namespace

// ---- The text record ------------------------------------------------------------------------------

QString TrecNbx4SymbolText::ToABCText(bool bPad) const
{
    // Text_ABC holds the content as written, escapes included, so it goes between the quotes
    // without further encoding. It must not hold a quote itself: the reader ends the text at the
    // first one.
    const QString Text = u'"' + Text_ABC + u'"';
    return bPad ? u' ' + Text + u' ' : Text;
}

// Copies the elements in text order and leaves their parse headers behind.
TNbx4TextElementArray TrecNbx4ABCParseInfo_Text::GetElementArray() const
{
    TNbx4TextElementArray Elements;
    Elements.reserve(ElementArrayWithParseInfo.size());
    for (const TrecNbx4ABCParseInfo_TextElement &E : ElementArrayWithParseInfo) Elements.push_back(E.Element);
    return Elements;
}

bool TrecNbx4ABCParseInfo_Text::IsNormalTextOnly() const
{
    // Invalid elements are passed over, and a text without elements counts as normal text only.
    for (const TrecNbx4ABCParseInfo_TextElement &E : ElementArrayWithParseInfo)
        if (E.Element.aType != stetNormalText && E.Element.aType != stetInvalid) return false;
    return true;
}

bool TrecNbx4ABCParseInfo_Text::CheckForKeyAndMeters() const
{
    const QString &T = Value.Text_ABC;
    // With no text or no elements there is nothing to test, and the answer is true.
    if (T.isEmpty() || ElementArrayWithParseInfo.empty()) return true;
    const bool bOneIs = T.contains(QStringLiteral("1="));
    const bool bSlash = T.contains(u'/');
    // From here on a text without a braced group, or with neither "1=" nor "/", gives false, so
    // plain words do not pass.
    if (!T.contains(u'{') || !T.contains(u'}') || !(bOneIs || bSlash)) return false;
    if (bOneIs) {
        // "1=" in the text calls for an element with a valid key; the same characters outside
        // braces make no such element and do not count.
        bool bKey = false;
        for (const TrecNbx4ABCParseInfo_TextElement &E : ElementArrayWithParseInfo)
            bKey = bKey || (E.Element.aType == stetKeyAndMeters && E.Element.KeyAndMeters.Key.IsValid());
        if (!bKey) return false;
    }
    // A "/" calls for meters as well. When both marks occur, both must be found, though they may
    // sit in different elements.
    if (!bSlash) return true;
    for (const TrecNbx4ABCParseInfo_TextElement &E : ElementArrayWithParseInfo)
        if (E.Element.aType == stetKeyAndMeters && !E.Element.KeyAndMeters.Meters.empty()) return true;
    return false;
}

bool TrecNbx4ABCParseInfo_Text::CheckForTempo() const
{
    const QString &T = Value.Text_ABC;
    if (T.isEmpty() || ElementArrayWithParseInfo.empty()) return true;
    for (const TrecNbx4ABCParseInfo_TextElement &E : ElementArrayWithParseInfo)
        if (E.Element.aType == stetTempo) return true;
    // Without a tempo element the text passes unless it holds both a "j" or "J" and a "=". "Jazz"
    // passes, while "J=120" written without braces does not.
    return !((T.contains(u'j') || T.contains(u'J')) && T.contains(u'='));
}

// ---- Reading a text -------------------------------------------------------------------------------

bool ABC_SymbolText_Parse(
    const QString &AText, const TRkRange &ARange, bool bQuoted, int32_t &ALast, TrecNbx4ABCParseInfo_Text &AInfo)
{
    // Cleared before any test, so that every early exit leaves an invalid record and ALast at -1.
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();

    TRkRange Content = ARange;
    int32_t Last = End;
    if (bQuoted) {
        if (ABC_Scan_CharAt(AText, ARange.StartIndex) != u'"' || ARange.Length < 2) return false;
        // The first quote after the opening one closes the text; whatever follows it is left for
        // the control options.
        const int32_t Close
            = ABC_Scan_IndexOf(AText, TRkRange::Create2(ARange.StartIndex + 1, End), QStringLiteral("\""));
        if (Close < 0) return false;
        Content = TRkRange::Create2(ARange.StartIndex + 1, Close - 1);
        Last = Close;
    }
    if (Content.Length <= 0) return false; // an empty pair of quotes is no text

    // This decides for the whole content: once a written line break occurs, no value form is read,
    // and a group such as "{GAP:5}" beside it stays part of the text.
    if (ABC_Scan_IndexOf(AText, Content, BackslashN) >= 0) {
        // A text with line breaks is one element: a braced group is right-aligned lines.
        TrecNbx4ABCParseInfo_TextElement Element;
        // The right-aligned form needs the whole content to be in braces and something inside
        // them; "{}" or braces around a part do not qualify.
        const TRkRange Inside = ABC_Scan_GetRangeInsideBraces(AText, Content);
        if (ABC_Scan_IsInBraces(AText, Content) && Inside.Length > 0) {
            Element.Element.aType = stetMultiLineRightAlignText;
            // The limit is applied after decoding, so it counts the characters of the text and not
            // those of its escapes.
            Element.Element.MultiLineRightAlignText
                = ABC_Text_UnescapeRange(AText, Inside).left(TextElementMaxTextLength);
        } else {
            Element.Element.aType = stetNormalText;
            Element.Element.SetNormalText(ABC_Text_UnescapeRange(AText, Content));
        }
        FinishElement(Element, Content);
        Element.Header.aType = pitText_Text;
        AInfo.AddElement(Element);
    } else {
        int32_t P = Content.StartIndex;
        const int32_t ContentEnd = Content.GetEndIndex();
        // The elements join without gaps, each starting just after the one before. For "ab
        // {GAP:5}" from 0 to 9 they are the text 0..1, one blank at 2 and the gap 3..9.
        while (P <= ContentEnd) {
            TrecNbx4ABCParseInfo_TextElement Element;
            int32_t ElementLast = -1;
            if (!ABC_SymbolText_ParseElement(AText, TRkRange::Create2(P, ContentEnd), Element, ElementLast)) break;
            AInfo.AddElement(Element);
            P = ElementLast + 1;
        }
        // A quoted text keeps the closing quote as its end; an unquoted one ends with its last
        // element.
        if (!bQuoted && !AInfo.ElementArrayWithParseInfo.empty()) Last = P - 1;
    }
    if (AInfo.ElementArrayWithParseInfo.empty()) {
        AInfo.SetToInvalid();
        return false;
    }

    AInfo.aType = pitText;
    // The range runs from the start of ARange and so includes the quotes, whereas Text_ABC below
    // takes the content without them.
    AInfo.ABCTextRange = TRkRange::Create2(ARange.StartIndex, Last);
    AInfo.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttText, AInfo.ABCTextRange));
    AInfo.Value.Text_ABC = ABC_Scan_GetRangeText(AText, Content);
    ALast = Last;

    // Options must follow the text directly. When they read, the symbol's range and ALast grow to
    // take them in; when they do not, the text still counts and ALast stays at its end.
    if (Last < End) {
        int32_t OptionsLast = -1;
        if (ABC_SymbolCommon_ParseControlOptions(
                AText, TRkRange::Create2(Last + 1, End), AInfo.Value.ControlOptions, OptionsLast)) {
            AInfo.ABCTextRange.SetEndIndex(OptionsLast);
            AInfo.TokenItems.push_back(
                TrecNbx4ABCTokenInfoItem::Create(ttControlOptions, TRkRange::Create2(Last + 1, OptionsLast)));
            ALast = OptionsLast;
        }
    }
    return true;
}

bool ABC_SymbolText_ParseElement(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_TextElement &AElement, int32_t &ALast)
{
    AElement.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t S = ARange.StartIndex, E = ARange.GetEndIndex();

    int32_t BlankLast = -1;
    // The count and the end come back separately, because a blank may be written as an escape and
    // the count is then smaller than the number of characters covered.
    const int32_t Blanks = ABC_Scan_CountEscapedBlanks(AText, ARange, BlankLast);
    if (Blanks > 0) {
        AElement.Element.aType = stetWhiteSpace;
        AElement.Element.WhiteSpaceCount = Blanks;
        FinishElement(AElement, TRkRange::Create2(S, BlankLast));
        ALast = BlankLast;
        return true;
    }

    if (AText[S] == u'{') {
        const int32_t Close = ABC_Scan_FindMatchingClose(AText, ARange, QStringLiteral("{"), QStringLiteral("}"));
        if (Close < 0) {
            // Without a closing brace the opening one is ordinary text. Further braces do not stop
            // this run, so "{ab{c d" gives "{ab{c" as its first element.
            ALast = EndOfRun(AText, S, E, false);
            SetNormalTextElement(AText, TRkRange::Create2(S, ALast), AElement);
            return true;
        }
        ALast = Close;
        const TRkRange Group = TRkRange::Create2(S, Close);
        // The first test keeps "{}" away from the readers, as its inside would be an empty range.
        if (Close > S + 1 && ReadValueForm(AText, TRkRange::Create2(S + 1, Close - 1), AElement.Element)) {
            FinishElement(AElement, Group);
            return true;
        }
        // Reset, so that the text element starts clean after the value forms have been tried on
        // it.
        AElement.Element.SetToInvalid();
        SetNormalTextElement(AText, Group, AElement); // "{}" and groups of no form stay text
        return true;
    }

    // Stops before a brace, so that a group standing directly after letters becomes an element of
    // its own.
    ALast = EndOfRun(AText, S, E, true);
    SetNormalTextElement(AText, TRkRange::Create2(S, ALast), AElement);
    return true;
}

// ---- The value forms ------------------------------------------------------------------------------

bool ABC_Scan_ReadTextElement_Gap(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    TRkRange Rest;
    float Gap = 0.0f;
    // The trim allows blanks around the number: "GAP: 1.5" gives 1.5.
    if (!AfterKeyword(AText, AInside, QStringLiteral("GAP:"), 4, Rest)
        || !ReadFloatValue(AText, ABC_Scan_TrimRange(AText, Rest), Gap))
        return false;
    AElement.aType = stetGap;
    AElement.Gap = Gap;
    return true;
}

bool ABC_Scan_ReadTextElement_BarNumber(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    TRkRange Rest;
    if (!AfterKeyword(AText, AInside, QStringLiteral("bny:"), 4, Rest)) return false;
    const std::vector<TRkRange> V = Values(AText, Rest);
    // The number is kept as text and need not be numeric, but it must hold more than blanks.
    if (V.empty() || !V[0].IsNonEmpty() || ABC_Scan_RangeIsBlank(AText, V[0])) return false;
    int32_t FrameType = 1;
    // The frame type is optional; 1 stands in when it is absent or not an integer.
    if (V.size() > 1 && !ReadIntegerValue(AText, V[1], FrameType)) FrameType = 1;
    AElement.aType = stetBarNumber;
    AElement.BarNumber_Text = RawText(AText, V[0]);
    AElement.BarNumber_FrameType = FrameType;
    return true;
}

bool ABC_Scan_ReadTextElement_WaveLine(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    bool bVert = false;
    float Length = 0.0f;
    if (!ReadLine(AText, AInside, QStringLiteral("wlv:"), QStringLiteral("wlh:"), bVert, Length)) return false;
    AElement.aType = stetWaveLine;
    AElement.WaveLine_bVert = bVert;
    AElement.WaveLine_Length = Length;
    return true;
}

bool ABC_Scan_ReadTextElement_SolidLine(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    bool bVert = false;
    float Length = 0.0f;
    if (!ReadLine(AText, AInside, QStringLiteral("slv:"), QStringLiteral("slh:"), bVert, Length)) return false;
    AElement.aType = stetSolidLine;
    AElement.SolidLine_bVert = bVert;
    AElement.SolidLine_Length = Length;
    return true;
}

bool ABC_Scan_ReadTextElement_GeneralLine(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    int32_t Index = -1;
    TRkRange Rest;
    // The minimum of 6 asks for at least seven characters, the length of the shortest complete
    // form, such as "glv:0,5".
    if (!AfterKeywords(AText, AInside, {QStringLiteral("glv:"), QStringLiteral("glh:")}, 6, Index, Rest)) return false;
    const std::vector<TRkRange> V = Values(AText, Rest);
    int32_t Type = -1;
    float Length = 0.0f;
    // The type is checked against the ends of its enumeration before the cast further down; a
    // number outside rejects the form.
    if (V.size() < 2 || !ReadIntegerValue(AText, V[0], Type) || Type < gltSolidLine || Type > gltRepeatNoCount
        || !ReadFloatValue(AText, V[1], Length))
        return false;
    int32_t Pos = fztpStart;
    // The text position is treated more mildly than the type: a value that does not read or is out
    // of range falls back to fztpStart, and the line is kept.
    if (V.size() > 3 && (!ReadIntegerValue(AText, V[3], Pos) || Pos < fztpStart || Pos > fztpEnd)) Pos = fztpStart;
    AElement.aType = stetGeneralLine;
    AElement.GeneralLine_bVert = Index == 0;
    AElement.GeneralLine_Type = TNbx4GeneralLineType(Type);
    AElement.GeneralLine_Length = Length;
    // The text is the third value, so a position can be given only after it; with two values the
    // text is empty.
    AElement.GeneralLine_Text = V.size() > 2 ? RawText(AText, V[2]) : QString();
    AElement.GeneralLine_TextPos = TNbx4FangZiTextPos(Pos);
    return true;
}

bool ABC_Scan_ReadTextElement_Rectangle(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    TGPSizeF Size;
    bool bDashed = false, bFilled = false;
    if (!ReadBox(AText, AInside, QStringLiteral("rct:"), Size, bDashed, bFilled)) return false;
    AElement.aType = stetRectangle;
    AElement.Rectangle_Size = Size;
    AElement.Rectangle_bDashed = bDashed;
    AElement.Rectangle_bFilled = bFilled;
    return true;
}

bool ABC_Scan_ReadTextElement_Ellipse(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    TGPSizeF Size;
    bool bDashed = false, bFilled = false;
    if (!ReadBox(AText, AInside, QStringLiteral("els:"), Size, bDashed, bFilled)) return false;
    AElement.aType = stetEllipse;
    AElement.Ellipse_Size = Size;
    AElement.Ellipse_bDashed = bDashed;
    AElement.Ellipse_bFilled = bFilled;
    return true;
}

bool ABC_Scan_ReadTextElement_Arc(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    TRkRange Rest;
    if (!AfterKeyword(AText, AInside, QStringLiteral("arc:"), 4, Rest)) return false;
    const std::vector<TRkRange> V = Values(AText, Rest);
    float Length = 0.0f;
    int32_t Style = 0;
    // Both length and style are required here; the style has no default to fall back on.
    if (V.size() < 2 || !ReadFloatValue(AText, V[0], Length) || !ReadIntegerValue(AText, V[1], Style)) return false;
    AElement.aType = stetArc;
    AElement.Arc_Length = Length;
    AElement.Arc_Style = Style;
    return true;
}

bool ABC_Scan_ReadTextElement_Ims(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    TRkRange Rest;
    if (!AfterKeyword(AText, AInside, QStringLiteral("ims:"), 4, Rest)) return false;
    const std::vector<TRkRange> V = Values(AText, Rest);
    int32_t Type = 0;
    float Length = 0.0f;
    // Three values must be present, but only the first two are tested for content; an empty text
    // is accepted and stored as an empty string.
    if (V.size() < 3 || !ReadIntegerValue(AText, V[0], Type) || !ReadFloatValue(AText, V[1], Length)) return false;
    AElement.aType = stetInsideMeasure;
    AElement.InsideMeasure_type = Type;
    AElement.InsideMeasure_Length = Length;
    AElement.InsideMeasure_Text = RawText(AText, V[2]);
    return true;
}

bool ABC_Scan_ReadTextElement_ChordName(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    QString Value;
    // Because the rest is taken whole, a name such as "Am7,9" keeps its comma.
    if (!ReadRawRest(AText, AInside, QStringLiteral("cnn:"), Value)) return false;
    AElement.aType = stetChordName;
    AElement.ChordName_Text = Value;
    return true;
}

bool ABC_Scan_ReadTextElement_NoteWithCircle(
    const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    QString Value;
    if (!ReadRawRest(AText, AInside, QStringLiteral("nwc:"), Value)) return false;
    AElement.aType = stetNoteWithCircle;
    AElement.NoteWithCircle_Text = Value;
    return true;
}

bool ABC_Scan_ReadTextElement_ScatterText(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    QString Value;
    if (!ReadRawRest(AText, AInside, QStringLiteral("sct:"), Value)) return false;
    AElement.aType = stetScatterText;
    AElement.ScatterText = Value;
    return true;
}

bool ABC_Scan_ReadTempo(const QString &AText, const TRkRange &ARange, int32_t &ATempo, TNbx4TempoIsType &AType)
{
    // The outputs are set before anything is read, so after a failure they hold 120 and tit4th,
    // not the caller's earlier values.
    ATempo = 120;
    AType = tit4th;
    // The place in this list is cast to TNbx4TempoIsType below, so the order must stay that of the
    // enumerators.
    static const QStringList Keywords = {QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
        QStringLiteral("J2="), QStringLiteral("J2.=")};
    int32_t Index = -1;
    TRkRange Rest;
    int32_t Tempo = 0;
    // The bounds belong to the range: 10 and 500 are accepted, 9 and 501 are not. "J_=60" gives
    // index 1 and tempo 60.
    if (!AfterKeywords(AText, ARange, Keywords, 3, Index, Rest)
        || !ReadIntegerValue(AText, ABC_Scan_TrimRange(AText, Rest), Tempo) || Tempo < 10 || Tempo > 500)
        return false;
    ATempo = Tempo;
    AType = TNbx4TempoIsType(Index);
    return true;
}

bool ABC_SymbolNote_ParseGraceElement(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    int32_t Index = -1;
    TRkRange Rest;
    if (!AfterKeywords(AText, AInside, {QStringLiteral("qyy:"), QStringLiteral("hyy:")}, 4, Index, Rest)) return false;
    // The mark ends the pitches: "qyy:12,true" leaves "12" to read and sets bGraceIs8th. What
    // follows the mark is not looked at.
    const int32_t True8th = ABC_Scan_IndexOf(AText, Rest, QStringLiteral(",true"));
    const TRkRange Pitches
        = ABC_Scan_TrimRange(AText, True8th < 0 ? Rest : TRkRange::Create2(Rest.StartIndex, True8th - 1));
    TNbx4PitchArray Values;
    int32_t Last = -1;
    // The pitches must fill their range. If the mark comes directly after the keyword the range is
    // empty, and this rejects it too.
    if (!Pitches.IsNonEmpty() || !ABC_SymbolNote_ParsePitches(AText, Pitches, Values, Last)
        || Last != Pitches.GetEndIndex())
        return false;
    AElement.aType = stetGrace;
    AElement.bGraceIsRight = Index == 1;
    AElement.bGraceIs8th = True8th >= 0;
    AElement.GracePitches = std::move(Values);
    return true;
}

bool ABC_SymbolNote_ParseChordElement(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement)
{
    const std::vector<TRkRange> V = Values(AText, AInside);
    // The first value must open and close with brackets. A lone "[" fails, since the same
    // character would have to be "]" as well; "[]" passes here and is refused below for its empty
    // inside.
    if (V.empty() || !V[0].IsNonEmpty() || AText[V[0].StartIndex] != u'[' || AText[V[0].GetEndIndex()] != u']')
        return false;
    const TRkRange Inside = TRkRange::Create2(V[0].StartIndex + 1, V[0].GetEndIndex() - 1);
    TNbx4PitchArray Pitches;
    int32_t Last = -1;
    if (!Inside.IsNonEmpty() || !ABC_SymbolNote_ParsePitches(AText, Inside, Pitches, Last)
        || Last != Inside.GetEndIndex())
        return false;
    // Without a sub-style of its own the chord takes the one in the document options at the time
    // of reading, so the same text can give different elements under different options.
    TNbx4NoteSubStyle SubStyle = Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle;
    if (V.size() > 1) {
        // Read into a separate variable, because ABC_SymbolNote_ParseSubStyle sets its output to
        // nssNormal even on failure and would overwrite the document's choice. An unreadable
        // sub-style does not reject the chord.
        TNbx4NoteSubStyle Read = nssNormal;
        int32_t SubLast = -1;
        if (ABC_SymbolNote_ParseSubStyle(AText, V[1], Read, SubLast) && SubLast == V[1].GetEndIndex()) SubStyle = Read;
    }
    AElement.aType = stetChord;
    AElement.ChordPitches = std::move(Pitches);
    AElement.ChordSubStyle = SubStyle;
    return true;
}

bool ABC_SymbolNote_ParsePureNote(const QString &AText, const TRkRange &ARange, TrecNbx4MusicPureNote &ANote)
{
    // Reset first, so a failed read leaves a default note and not the caller's old one.
    ANote.SetToDefault();
    TrecNbx4Pitch Pitch;
    int32_t Last = -1;
    if (!ARange.IsNonEmpty() || !ABC_SymbolNote_ParsePitch(AText, ARange, Pitch, Last)) return false;
    TNbx4Duration Duration = sdNone;
    // The duration is optional: when the pitch already fills the range it stays sdNone. Anything
    // after the pitch must read as a duration, or the note is refused.
    if (Last < ARange.GetEndIndex()) {
        int32_t DurationLast = -1;
        if (!ABC_SymbolNote_ParseDuration(
                AText, TRkRange::Create2(Last + 1, ARange.GetEndIndex()), Duration, DurationLast))
            return false;
        Last = DurationLast;
    }
    // The duration too may end early; a remainder means that the range is not a pure note.
    if (Last != ARange.GetEndIndex()) return false;
    ANote.Initialize(Pitch, Duration);
    return true;
}

bool ABC_SymbolNote_ParseSubStyle(
    const QString &AText, const TRkRange &ARange, TNbx4NoteSubStyle &ASubStyle, int32_t &ALast)
{
    ASubStyle = nssNormal;
    int32_t Index = -1;
    // The index of the matched keyword becomes the enumerator, so the keyword list must keep the
    // order of TNbx4NoteSubStyle. Text after the keyword is allowed here; callers that need a full
    // match compare ALast.
    if (!ABC_Scan_MatchLongestKeyword(
            AText, ARange, ABC_SectionOptions_NoteSubStyleKeywords(), true, true, Index, ALast))
        return false;
    ASubStyle = TNbx4NoteSubStyle(Index);
    return true;
}
