#pragma once
// The in-place editing pad of a temporary voice ("在线编辑临时声部"): a small modal pad of 53 tool
// buttons shown under the voice being edited in place. It knows nothing of the score: every key
// (but Enter and Esc, which close it) and every button is posted to the main window, which edits
// the voice and redraws it while the pad stays open; closing it in any way is posted too.
//
//   key            -> MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown (key code, modifier set)
//   button         -> MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick (tag, modifier set)
//   closing        -> MyWM_Proc_WithinSymbolEdit_AttachBranch_Close
//
// Key codes and modifier sets are those of the key translator (Nbx4.KeyInput.h): kssShift, kssCtrl,
// kssAlt bits. Tab and Shift+Tab arrive as the code 126 and never move the focus.

#include "Nbx4.Form.Modal.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>

class QPlainTextEdit;
class QToolButton;

// What the pad is opened with.
struct TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch
{
    uint8_t Flag = 0; // always 0
    QRect SymbolRect {0, 0, 0, 0}; // the voice on the screen, in screen pixels

    void SetToDefault() { *this = TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch(); }
};

// The key code a Tab (with or without Shift) is posted as.
inline constexpr int32_t Nbx4WithinSymbolEdit_TabKey = 126;

// The pad's 53 tool buttons: tags 0 to 56 without 29 to 32.
struct TrecNbx4WithinSymbolEditButton
{
    int32_t Tag;
    const char16_t *Caption; // empty for the 21 note buttons, which show a picture
    const char16_t *Hint; // names the button's key in the main window
    // Rows 0-2 hold the note rows and the short buttons beside them; rows 3 and on the other
    // buttons, five to a row.
    int32_t Row, Column;
};
extern const std::array<TrecNbx4WithinSymbolEditButton, 53> Nbx4WithinSymbolEditButtons;

class TNbx4FormWithinSymbolEdit_AttachBranch : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormWithinSymbolEdit_AttachBranch(QWidget *AParent = nullptr);

    // Places the pad for the voice's screen rectangle on the screen that holds the voice.
    void SetHMIFromInfo(const TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo);

    // Where the pad goes: centred under the voice, 50 pixels below it; when it would then reach
    // below the screen's available area, 50 pixels above the voice. Left and top are held at the
    // area's left and top edges.
    static QPoint GetPadPos(const QRect &ASymbolRect, const QSize &APadSize, const QRect &AAvailableGeometry);
    // Where the pad opens: GetPadPos's place slid wholly onto the available area, as long as it
    // leaves the voice in view; else beside the voice, on the side with more room, level with it as
    // far as the area allows; else above or below it, on the side with more room.
    static QPoint GetPadPlace(const QRect &ASymbolRect, const QSize &APadSize, const QRect &AAvailableGeometry);

    // Picture ATag (0-20) of the note buttons: 12 x 21 pixels, the digit 1-7 with the octave dots
    // of its row (tags 0-6 one dot above, 7-13 none, 14-20 one dot below), in the music font, at
    // the device pixel ratio ADpr.
    static QImage NotePicture(int32_t ATag, qreal ADpr);

    QToolButton *ToolButton(int32_t ATag) const;
    QToolButton *btnClose = nullptr; // "关闭"
    QPlainTextEdit *memDescription = nullptr; // the "说明" text

    // The pad's closing, by any road: posts the close message once.
    void done(int AResult) override;

protected:
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    void ToolButtonClick(int32_t ATag);
    void btnCloseClick();

    std::array<QToolButton *, 57> FButtons {};
    bool FbClosePosted = false;
};

// Opens the pad for AInfo modally; the main window keeps handling what the pad posts while it is
// open. True when the pad was closed with OK (Enter, Esc, "关闭"); nothing is read back.
bool ExecuteWithinSymbolEdit_AttachBranch(const TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo);
// The pad while ExecuteWithinSymbolEdit_AttachBranch runs; null otherwise.
TNbx4FormWithinSymbolEdit_AttachBranch *Nbx4FormWithinSymbolEdit_AttachBranch();
