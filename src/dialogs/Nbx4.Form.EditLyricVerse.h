#pragma once
// The lyric verse dialog: where a verse starts, its number and count, its row, whether it places
// itself over the notes, its font, and its lyric text, with the text-processing commands of the
// menu "处理歌词" and a one-line preview of the melody with the verse under it. OK is Ctrl+Enter
// (Enter is a line break in the text); the function keys run the text commands.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TNbx4SimpleBuffer;
class TRkImage;

struct TrecNbx4FormInfo_EditLyricVerse
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4LyricVerseInfo Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The six lines the sample command writes into the text box.
extern const char16_t Nbx4LyricVerse_SampleText[];

class TNbx4FormEditLyricVerse : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditLyricVerse(QWidget *AParent = nullptr);

    // The score whose melody the preview draws the verse under (not owned); none draws nothing.
    void SetScoreBuffer(const TNbx4SimpleBuffer *ABuffer) { FScoreBuffer = ABuffer; }
    // The part of the verse text selected when the dialog opens (an empty range selects nothing).
    void SetTextRangeWithinVerseABCText(const TRkRange &ARange) { FTextRangeWithinVerseABCText = ARange; }

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditLyricVerse &AInfo);
    void GetFormInfoFromHMI(TrecNbx4FormInfo_EditLyricVerse &AInfo) const;
    void GetInfoFromHMI(TrecNbx4FormInfo_EditLyricVerse &AInfo) const { GetFormInfoFromHMI(AInfo); }

    // The commands on the text box (the menu items and function keys).
    void RemoveAllControlChars(); // F1
    void RemovePositionMarkers(); // Ctrl+F1
    void RemoveAllBlanks(); // Alt+F1
    void WrapSelection(const QString &AOpen, const QString &AClose); // F3, Shift+F3, Ctrl+F3
    void CopyToClipboard(bool bSelectionOnly); // F9, Shift+F9
    void PasteFromClipboard(bool bAll); // F4, Shift+F4
    void ToggleTextFont(); // F5
    void FillSample();
    void ShowHelp();
    // The up/down button of the locked row: ±0.5, without bounds.
    void StepLockedRow(TNbx4UDBtnType AButton);
    // The text box shows the default font (Tahoma, 20 pixels).
    bool TextFontIsDefault() const;

    // "起始位置"
    QGroupBox *gbStart = nullptr;
    QSpinBox *sedHorzLocation_MeasurePos = nullptr;
    QSpinBox *sedHorzLocation_NotePos = nullptr;
    QSpinBox *sedStartVerseNumber = nullptr; // "起始段号："
    QSpinBox *sedVerseCount = nullptr; // "段落数量："
    QCheckBox *cbShowVerseNumber = nullptr; // "显示段号"
    QCheckBox *cbLockVertLocate = nullptr; // "锁定"
    QLineEdit *ledVertLocation_Locked = nullptr; // "位置："
    TNbx4UpDown *udVertLocation_Locked = nullptr;
    QCheckBox *cbOcupy = nullptr; // "水平占位(歌词避让)"
    QCheckBox *cbAutoRightLocate = nullptr;
    QToolButton *btnProcessLyrics = nullptr; // "处理歌词"
    QToolButton *btnLyricFont = nullptr; // "歌词字体"
    QMenu *mnuProcessLyrics = nullptr;
    QMenu *mnuLyricFont = nullptr;
    QAction *actFontLyric = nullptr; // "歌词 (默认)"
    QAction *actFontLyricExtra1 = nullptr; // "歌词附加1"
    QAction *actFontLyricExtra2 = nullptr; // "歌词附加2"
    QGroupBox *gbLyrics = nullptr; // "本段歌词"
    QPlainTextEdit *memLyricsABCText = nullptr;
    QGroupBox *gbPreview = nullptr;
    TRkImage *imgPreview = nullptr;
    QPushButton *btnSample = nullptr; // "示范填写"
    QPushButton *btnHelp = nullptr; // "帮助"
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    bool Check() override;
    void RefreshPreview() override;
    bool FormKeyDown(QKeyEvent *AKey) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    // The check with or without its message.
    bool CheckInput(bool bShowMessage);
    void SetAutoRightLocateQuietly();
    void LockClick();
    void StartVerseNumberChange();

    const TNbx4SimpleBuffer *FScoreBuffer = nullptr;
    TRkRange FTextRangeWithinVerseABCText = TRkRange::Create(0, 0);
    QString FLyricsTextAtStart; // the verse text the range counts in
};

// Runs the dialog on the record; ATextRange is the part of the verse text to select at the start,
// AScoreBuffer the score the preview draws from. True on OK (or Remove), with the record read back.
bool ExecuteEditLyricVerse(
    TrecNbx4FormInfo_EditLyricVerse &AInfo, const TRkRange &ATextRange, const TNbx4SimpleBuffer *AScoreBuffer = nullptr);
