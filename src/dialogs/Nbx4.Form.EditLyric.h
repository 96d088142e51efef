#pragma once
// The single lyric dialog ("修改单个歌词"): the text sung on one note, its singer prefix, how many
// of its characters are centred under the note and how many melisma lines those carry, with a
// preview of the lyric under a grey copy of its note.
//
// Characters are counted as the reader of the lyrics counts them: a character outside the BMP (a
// surrogate pair) is one character for the centred count, while the record's centred range stays
// in code units and always holds whole pairs.

#include "Nbx4.ABC.LyricData.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TNbx4Symbol;
class TRkImage;

struct TrecNbx4FormInfo_EditLyric
{
    TNbx4SymbolEditType EditType = setChange;
    TrecNbx4SymbolPureLyricData Value;

    void SetToDefault()
    {
        EditType = setChange;
        Value.SetToDefault();
    }
};

// The characters of a text (a surrogate pair is one); the code units of its first ACount characters.
int32_t LyricDialog_CharCount(const QString &AText);
int32_t LyricDialog_UnitsOfChars(const QString &AText, int32_t ACount);

class TNbx4FormEditLyric : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditLyric(QWidget *AParent = nullptr);

    // The note that carries the lyric, drawn grey in the preview (not owned).
    void SetBasicSymbol(TNbx4Symbol *ASymbol) { FBasicSymbol = ASymbol; }

    // The caption and the Remove button stay as they are.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditLyric &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditLyric &AInfo) const;

    QLineEdit *ledLyricText = nullptr; // "歌词(可一音多字)："
    QComboBox *cbbPrefixText = nullptr; // "前缀(比如“(男)”)："
    QSpinBox *sedCenteredCharCount = nullptr; // "居中字符的数量："
    QSpinBox *sedUnderlineCount = nullptr; // "节奏线(底部横线)的数量："
    QCheckBox *cbZoomIn = nullptr; // "放大"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    bool Check() override;
    void RefreshPreview() override;

private:
    void CenteredCountChange();

    TNbx4Symbol *FBasicSymbol = nullptr;
    // The syllable as the dialog opened it, and the extension-line count shown for it.
    TrecNbx4SymbolPureLyricData FOpened;
    int32_t FOpenedUnderlineCount = 0;
};

// Runs the dialog on the record; ABasicSymbol is the note that carries the lyric. True on OK (or
// Remove), with the record read back.
bool ExecuteEditLyric(TrecNbx4FormInfo_EditLyric &AInfo, TNbx4Symbol *ABasicSymbol);
