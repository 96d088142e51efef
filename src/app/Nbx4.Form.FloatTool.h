#pragma once
// The floating tool window ("浮动工具"): a small tool window beside the score, above the main window,
// with one page per edit mode (the page index is the mode's ordinal). The standard page enters
// notes and rests and sets durations; the other pages nudge the highlighted symbol; the extend page
// also offers the symbol palette of the core font and two pages of special-text characters. The
// window knows nothing of the score: every button posts a message to the main window, and keys
// typed here are handed to the main window's key handler.
//
//   a page chosen by the user          -> MyWM_FloatToolPageControlChange (page)
//   a standard button that is no note  -> MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick (tag, modifiers)
//   a note button pressed / released   -> ..._NoteButtonMouseDown (tag, modifiers) / ..._NoteButtonMouseUp (tag)
//   a nudge of the extend, page, layout page -> ..._Change_ButtonClick (1 up, 2 down, 3 left, 4 right)
//   a palette glyph                    -> ..._ExtendSymbols_ButtonClick_Core (group, index << 16 | code)
//   a special-text character           -> ..._ExtendSymbols_ButtonClick_External (page, index 0-93)
//   the window hidden                  -> MyWM_FloatToolFormHide

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TNbx4ImageButtonGroup;
class TNbx4PageControlCoreSymbol;
class TRkRadioGroup;

// A titled panel that opens and closes under its title button.
class TNbx4CategoryPanel : public QWidget
{
    Q_OBJECT

public:
    TNbx4CategoryPanel(const QString &ACaption, QWidget *AParent);

    QWidget *Content() const { return FContent; }
    bool IsExpanded() const;
    void SetExpanded(bool bExpanded);
    QToolButton *TitleButton() const { return FTitle; }

signals:
    void Expanded();

private:
    QToolButton *FTitle = nullptr;
    QWidget *FContent = nullptr;
};

class TNbx4FormFloatTool : public QDialog
{
    Q_OBJECT

public:
    // The key handler key presses in the window go to: the main window, which takes them as it
    // takes those of its page view (auto-repeats included).
    using TSendKeyProc = std::function<void(const QKeyEvent *AEvent)>;

    explicit TNbx4FormFloatTool(QWidget *AParent = nullptr);

    void SetSendKeyProc(TSendKeyProc AProc) { FSendKey = std::move(AProc); }
    // Where the releases of the keys typed in the window go (the main window, which ends the note a
    // key sounds at its release).
    void SetKeyReleaseProc(TSendKeyProc AProc) { FKeyRelease = std::move(AProc); }
    // Turns to the page of the edit mode (0-3) without posting the page change.
    void SetEditModePage(int32_t APage);
    int32_t EditModePage() const;
    // The special-text pages drawn again in the fonts of special texts 3 and 4; their buttons and
    // hints stay.
    void UpdateExtendSymbolButtons_External();

    // The nudge choices of a page (1 extend, 2 page, 3 layout): size instead of position, coarse
    // instead of fine.
    bool NudgeSize(int32_t APage) const;
    bool NudgeCoarse(int32_t APage) const;

    // The client size with the whole content in sight (never below the design size 255 x 510), and
    // the least one the window takes: shorter than the content, the content scrolls up and down and
    // the window is wider by the scroll bar.
    QSize NaturalSize() const;
    QSize ShortestSize() const;
    static constexpr int32_t cShortestClientHeight = 176;
    // Resizes the window (its client), its least width first made that of the new height, so that
    // the window takes the width asked for.
    void SetSize(const QSize &ASize);

    // The standard page's button of a tag; null for a tag without one.
    QToolButton *StandardButton(int32_t ATag) const;
    // The tags of the standard page's buttons, in the order they were made.
    std::vector<int32_t> StandardTags() const;
    // Whether a tag is a note button (entered on press).
    static bool IsNoteTag(int32_t ATag);
    // The picture of a standard-page tag (a note, a rest, a sign, a duration).
    static QImage StandardButtonImage(int32_t ATag);

    QTabWidget *PageControlEditMode = nullptr; // "标准", "扩展", "页面", "排版"
    TNbx4CategoryPanel *CategoryPanelBasic = nullptr; // "基本"
    TNbx4CategoryPanel *CategoryPanelExtend_Change = nullptr;
    TNbx4CategoryPanel *CategoryPanelExtend_CoreSymbols = nullptr;
    TNbx4CategoryPanel *CategoryPanelExtend_Externals = nullptr;
    TNbx4PageControlCoreSymbol *FPageControlExtendCoreSymbols = nullptr;
    QTabWidget *PageControlExtendExternalSymbols = nullptr; // "特殊文字3", "特殊文字4"
    TRkRadioGroup *rdgPositionOrSize_Extend = nullptr; // "位置", "大小"
    TRkRadioGroup *rdgFineOrBigger_Extend = nullptr; // "微调", "粗调"
    TRkRadioGroup *rdgPositionOrSize_Page = nullptr; // disabled
    TRkRadioGroup *rdgFineOrBigger_Page = nullptr;
    TRkRadioGroup *rdgPositionOrSize_Layout = nullptr;
    TRkRadioGroup *rdgFineOrBigger_Layout = nullptr;
    // The nudge buttons of pages 1-3, up, down, left, right.
    std::vector<std::vector<QToolButton *>> NudgeButtons;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *CreateStandardPage();
    QWidget *CreateNudgePage(int32_t APage, const QString &ACaption, TRkRadioGroup *&APositionOrSize,
        TRkRadioGroup *&AFineOrBigger, QWidget **AExtra);
    // The least size for a height: as wide as the content, and wider by the scroll bar where the
    // content scrolls; as high as the shortest.
    void UpdateLeastSize(int32_t AHeight);
    QToolButton *CreateStandardButton(QWidget *AParent, int32_t ATag, const QString &AName, const QString &AHint);

    QScrollArea *FScrolledContent = nullptr; // holds PageControlEditMode
    TSendKeyProc FSendKey;
    TSendKeyProc FKeyRelease;
    bool FbSettingPage = false;
    std::vector<std::pair<int32_t, QToolButton *>> FStandardButtons;
    std::vector<TNbx4ImageButtonGroup *> FExternalGroups;
};
