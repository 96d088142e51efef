#pragma once
// The record of an attached text: a text, or a small figure written in the notation of the voice's
// free texts, hung on a basic symbol by the attachments section. The builders below write single
// "{xxx:...}" elements of that notation.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct TrecNbx4SymbolAttachText
{
    // The text keeps at most this many characters.
    static constexpr int32_t MaxTextLength = 1000;

    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TNbx4FontUsage FontUsage = fuAttachText1;
    QString Text_ABC; // in the score text's escaped form
    TrecNbx4SymbolTransform2 Transform;
    TNbx4AttachmentsOcupyTypes Ocupy;
    TGPColor Color = 0xFF000000u;
    bool bAutoColor = true;
    // The last text stored was longer than MaxTextLength and lost its tail: the line it was read from
    // holds more than this record can write back.
    bool bABCText_Cut = false;

    TrecNbx4SymbolAttachText() { SetToDefault(); }
    // The default style, font usage fuAttachText1, an empty text, the plain transform, taking no
    // room, and the page's foreground colour used automatically.
    void SetToDefault();

    const QString &GetABCText() const { return Text_ABC; }
    void SetABCText(const QString &AText) { SetABCTextFromEscapedText(AText); }
    void SetABCTextFromEscapedText(const QString &AText)
    {
        bABCText_Cut = AText.size() > MaxTextLength;
        Text_ABC = AText.left(MaxTextLength);
    }
    // Escapes a plain text and stores it.
    void SetABCTextFromRealText(const QString &AText);
    // The page's foreground colour when automatic, else its own.
    TGPColor GetColor() const;

    void InitializeToNormalText(const QString &AText, TNbx4FontUsage AFontUsage, TNbx4AttachmentsOcupyTypes AOcupy);
    // A grace group drawn on the right: "{hyy:" pitches "}".
    void InitializeToRightGrace(const TNbx4PitchArray &APitches, TNbx4AttachmentsOcupyTypes AOcupy);

    void SetABCTextToArc(float ALength, int32_t AStyle);
    void SetABCTextToGeneralLine(
        TNbx4GeneralLineType AType, bool bVert, float ALength, const QString &AText, TNbx4FangZiTextPos ATextPos);
    static QString GetABCTextOfGeneralLine(
        TNbx4GeneralLineType AType, bool bVert, float ALength, const QString &AText, TNbx4FangZiTextPos ATextPos);
    void SetABCTextToInsideMeasure(int32_t AType, float ALength, const QString &AText);
    void SetABCTextToRectangle(const TGPSizeF &ASize, bool bDashed, bool bFilled);
    void SetABCTextToScatterText(float ALength, const QStringList &ALines);
    void SetABCTextToSolidLine(bool bVert, float ALength);
    void SetABCTextToWaveLine(bool bVert, float ALength);
};

// True when the text (in the escaped form) holds plain text only; a text that does not read as
// free text counts as plain.
bool ABC_AttachText_IsNormalTextOnly(const QString &AText_ABC);
