#pragma once
// The text view: the second tab of the work area and the owner of the document. It holds the score
// text, the structure buffer built from it and the score buffer built from that, and builds both
// again on every compile. Compiled, it shows the text coloured by token kind and read-only; plain,
// it is an ordinary editable text. It also reads and writes score files.
//
// Inside the control every line ends with one character, so a position in the text with CR line
// ends (GetLinesText) is the same number as a position of a QTextCursor.

#include "MyUtils.HeldText.h"
#include "MyUtils.Range.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.SimpleBuffer.Records.h"

#include <QColor>
#include <QFlags>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TNbx4SimpleBuffer;
class TRkABCSynHighlighter;

enum TFontStyle : uint8_t
{
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
    fsStrikeOut = 0x8
};
using TFontStyles = QFlags<TFontStyle>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// The look of a range of text.
struct TRkRichEditTextAttribute
{
    QString Name; // font family as the document names it
    int32_t Size = 0; // points
    TFontStyles Style;
    QColor Color;
    QColor BackColor;
};

enum TNbx4ABCSynRichEditEventType : uint8_t
{
    asreetSyntaxHighlightFinished,
    asreetKeyDown,
    asreetSelectionChanged,
    asreetSimpleBufferRequestHMIDocOptions,
    asreetReserved
};

struct TrecNbx4ABCSynRichEditEventInfo
{
    TNbx4ABCSynRichEditEventType aType = asreetReserved;
    int32_t KeyDown_Key = 0; // a Qt::Key
    Qt::KeyboardModifiers KeyDown_Shift;
    QPoint SelectionChanged_CaretPos; // X = column, Y = line, both from 0
};

using TABCSynRichEditEventHandler = std::function<void(QObject *Sender, TrecNbx4ABCSynRichEditEventInfo *AInfo)>;

// A file's text as one read gave it (the reading taken), or the reason it could not be read.
struct TrecRkFileRead
{
    bool bRead = false;
    QString Text; // line ends as in the file
    QString Error;
};

class TRkABCSynRichEdit : public HeldText::TMemo
{
public:
    TRkABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AEvent);
    ~TRkABCSynRichEdit() override;

    TRkRichEditTextAttribute DefaultTextAttribute;

    // ---- Compiling: the structure buffer and the score buffer built again from the text --------
    // Builds from AText, the text the view holds when the caller has read it already, else from a
    // fresh read of it.
    void Compile(const std::optional<QString> &AText = std::nullopt);
    bool GetCompiled() const { return FCompiled; }
    // Rebuilds and recolours (true) or shows the plain editable text (false), keeping the modified
    // flag, the selection, the scroll positions and the score buffer's editor state.
    void SetCompiled(bool Value);
    bool CreateABCBufferFromRichEditText();
    bool CreateABCBufferFromText(const QString &AText);
    void CreateSimpleBufferFromABCBuffer();
    // The score buffer's reason for not building the text (empty after a good compile). After a
    // failed build the score buffer is an empty stand-in that must not be edited.
    const QString &LastCompileError() const { return FLastCompileError; }
    // Null before the first compile; after a failed structure build the structure buffer is null.
    TNbx4SimpleBuffer *SimpleBuffer() const { return FSimpleBuffer.get(); }
    // Replaced score buffers not yet freed.
    int32_t RetiredSimpleBufferCount() const { return int32_t(FRetiredSimpleBuffers.size()); }
    TNbx4ABCBuffer *ABCBuffer() const { return FABCBuffer.get(); }
    void EventHandler_RequestHMIDocOptions_FromSimpleBuffer(TNbx4SimpleBuffer *ASender);
    // The section readers every compile builds with (the program's own unless a test puts others).
    void SetSectionReaders(const TrecNbx4ABCSectionReaders &AReaders);
    // Whether the score buffer is what a compile would build now: built without fault from the text
    // the view holds, under the program-wide inputs of the build as they stand now. SetCompiled
    // then keeps it. When the text had to be read to tell, ATextRead holds it.
    bool BuiltBufferIsCurrent(std::optional<QString> &ATextRead) const;
    // The next compile builds the score buffer again whatever it was built from.
    void RebuildOnNextCompile();
    // How many score buffers the compiles have built.
    int64_t BuildCount() const { return FBuildCount; }

    // ---- Edits -----------------------------------------------------------------------------------
    void ReplaceText(const TrecNbx4ABCTextReplaceItem &AItem);
    // True when the list was applied: False for a list with nothing to apply and for a list whose
    // items overlap, which is refused whole (the text stays as it was, the fault is logged).
    bool ReplaceText(const TNbx4ABCTextReplaceItems &AItems);
    // The whole text becomes ANewText, as ReplaceText over the whole range would make it, the caret
    // at its end; only the part between the common start and the common end is replaced.
    void ReplaceAllText(const QString &ANewText);

    bool IsModified() const;
    void SetModified(bool Value);
    // The score buffer does not hold the text the user typed, pasted or dropped into the view: not
    // built since, or built and refused (the score is then the empty stand-in). It stays so until a
    // build of the text succeeds or the text is put in whole; a replacement computed on the score
    // is refused meanwhile.
    bool HoldsTextNotBuilt() const { return FbTypedSinceBuild || FbTypedTextFailed; }
    // Runs AEdit as an edit of the user (the comment toggle, a key the main window takes for the
    // view): what it changes counts as typed.
    bool AsUserEdit(const std::function<bool()> &AEdit);
    // Whether a compile since the last call read text the user typed into the view (once).
    bool TakeBuiltTypedText();
    // What a build of typed text cleared of the page's editor state because the user typed over
    // its symbols (taken once); a caret is never cleared, it moves to the symbol at the edit.
    enum TEditorStateCleared : uint8_t
    {
        escNone = 0,
        escSelection = 1,
        escHighlight = 2
    };
    uint8_t EditorStateCleared() const { return FEditorStateCleared; }
    uint8_t TakeEditorStateCleared() { return std::exchange(FEditorStateCleared, uint8_t(escNone)); }

    // ---- Files -----------------------------------------------------------------------------------
    // bLimitChars False: the text is taken whatever its count of characters (the program's own
    // auto-save, the user's text, which may have grown past the limit); the file's size is still
    // checked before it is read.
    // Nothing is asked: of a file that reads as two plausible texts the reading offered first is
    // taken. With ARead, the file is not read again: ARead is what its one read gave (the reading the
    // user chose, or why it could not be read). A template (a new document from a file) that cannot
    // be read, or whose score does not build, is refused: nothing changes.
    bool LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs, bool bLimitChars = true,
        const TrecRkFileRead *ARead = nullptr);
    // Empty unless the last LoadFile could not read or decode its file; then the reason.
    const QString &LastLoadError() const { return FLastLoadError; }
    // The last LoadFile refused a text over the size limit (ScoreFile_CheckText): nothing changed.
    bool LastLoadTooLarge() const { return FbLastLoadTooLarge; }
    // The last LoadFile refused its file or template (too large, unreadable, not building): nothing
    // changed.
    bool LastLoadRefused() const { return FbLastLoadRefused; }
    bool SaveFile(const QString &AFileName, bool bChangeModifed);
    // Empty unless the last SaveFile failed; then the reason.
    const QString &LastSaveError() const { return FLastSaveError; }

    static int32_t GetNbxFileVersion_FromText(const QString &AFirstLine);
    static int32_t GetNbxFileVersion_FromStrings(const QStringList &ALines);
    int32_t GetNbxFileVersion() const;
    bool IsNewNbxFileVersion() const { return GetNbxFileVersion() > 4; }

    // ---- Text and selection ---------------------------------------------------------------------
    QString GetABCText() const; // the structure buffer's text
    int32_t GetTextLength() const; // its length
    QString GetLinesText() const; // the control's whole text, lines ended by CR
    TRkRange GetSelection() const;
    void SetSelection(const TRkRange &ARange);

    // ---- Colouring ------------------------------------------------------------------------------
    void DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute);
    void SyntaxHighlight_Full() { DoSyntaxHighlight(true); }
    void SyntaxHighlight_Reset();

    // ---- Lines: a line is a text between line ends; a line end at the very end opens no line ------
    int32_t GetLineCount() const;
    QString GetLine(int32_t ALine) const;
    bool CheckLineIndex(int32_t ALine) const;
    bool CheckLineIndex(const TRkRange &ALines) const;
    bool LineIsStartWithDoubleSlash(int32_t ALine) const;
    bool LineIsStartWithDoubleSlash(const TRkRange &ALines) const;
    bool InsertDoubleSlashToLineStart(int32_t ALine);
    bool InsertDoubleSlashToLineStart(const TRkRange &ALines);
    bool RemoveDoubleSlashAtLineStart(int32_t ALine);
    bool RemoveDoubleSlashAtLineStart(const TRkRange &ALines);
    // Every run of more than two blank lines becomes two; true when a line was deleted.
    bool RemoveContinueBlankLines();

    void DisableChangeEvent() { FbChangeEventEnabled = false; }
    void EnableChangeEvent() { FbChangeEventEnabled = true; }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    // Paste and drop are edits of the user, as typing is.
    void insertFromMimeData(const QMimeData *ASource) override;
    void dropEvent(QDropEvent *AEvent) override;

private:
    TABCSynRichEditEventHandler FABCSynRichEditEvent;
    bool FCompiled = false;
    bool FbColoured = false;
    bool FbChangeEventEnabled = true;
    std::shared_ptr<TNbx4ABCBuffer> FABCBuffer;
    std::unique_ptr<TNbx4SimpleBuffer> FSimpleBuffer;
    // The text and the program-wide inputs the score buffer was built from; null when it must be
    // built again whatever they are (no clean build, other section readers).
    struct TBuiltFrom;
    std::unique_ptr<TBuiltFrom> FBuiltFrom;
    int64_t FBuildCount = 0;
    // The document changed (text or formats) since the last build: only then is the text compared.
    bool FbTextTouched = true;
    // Edits of the user (keys, input method, paste, drop) under way, and whether one changed the
    // text since the last build; a compile that read such text says so once (TakeBuiltTypedText).
    int FUserEditDepth = 0;
    bool FbTypedSinceBuild = false;
    // The last build that read typed text failed.
    bool FbTypedTextFailed = false;
    bool FbBuiltTypedText = false;
    uint8_t FEditorStateCleared = escNone;
    // The user's edits since the score was last built from the view's text, in order, each in the
    // text as it stood then: the page's marks follow them.
    struct TTypedEdit
    {
        int32_t Position;
        int32_t Removed;
        int32_t Added;
    };
    std::vector<TTypedEdit> FTypedEdits;
    // The page's selection and highlight as text ranges of the last good build, taken when typed
    // text is first built; they go back onto the score once a build of it succeeds.
    struct TTypedMarks;
    std::unique_ptr<TTypedMarks> FTypedMarks;
    // A compile within SetCompiled, which puts the marks onto the new score after it.
    bool FbMarksFollowBuild = false;
    void TakeTypedMarks(const TNbx4SimpleBuffer &ABuffer);
    uint8_t PutTypedMarks(const TNbx4SimpleBuffer &ABuffer, TrecNbx4SimpleBufferInternalStatus &AStatus) const;
    void ForgetTypedText();
    struct TUserEdit
    {
        int &Depth;
        explicit TUserEdit(int &ADepth)
            : Depth(ADepth)
        {
            ++Depth;
        }
        ~TUserEdit() { --Depth; }
    };
    bool RefuseReplacementOfTypedText() const;
    // Score buffers replaced by a compile; freeing a large score is a noticeable share of a
    // keystroke, so they go once the event loop is idle again (after the repaint), or when the
    // user's next input comes in, whichever is first.
    std::vector<std::unique_ptr<TNbx4SimpleBuffer>> FRetiredSimpleBuffers;
    TRkABCSynHighlighter *FHighlighter = nullptr;
    TrecNbx4ABCSectionReaders FSectionReaders = TrecNbx4ABCSectionReaders::Default();
    QString FLastCompileError;
    QString FLastLoadError;
    bool FbLastLoadTooLarge = false;
    bool FbLastLoadRefused = false;
    QString FLastSaveError;

    void SendEvent(TrecNbx4ABCSynRichEditEventInfo &AInfo);
    void EventHandler_SelectionChange();
    void SetLinesText(const QString &AText);
    void ReplaceRangeRaw(int32_t AStart, int32_t ALength, const QString &ANewText);
    // Replaces a range through ACursor, a cursor of the document only (the view's cursor stays; a
    // list of replacements goes through the cursor that holds its edit block); the end of the new
    // text.
    int32_t ReplaceRangeInDocument(QTextCursor &ACursor, int32_t AStart, int32_t ALength, const QString &ANewText);
    int32_t GetLineStart(int32_t ALine) const;
};
