#pragma once
// What the model asks of the editor window, the page view and the text view, which live in higher
// layers: the program's folders, the open document's name, the count of notes typed in a row, the
// page view's coordinate mappings, caret, page picture and page rectangles, the request for the
// document options during a build, and whether a font family is installed. The editor window fills
// Nbx4Globals().Services at start-up; tests fill it with fakes (tests/support/Nbx4FakeServices.h).

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TGPBitmap;
class TNbx4SimpleBuffer;
struct TrecNbx4PagePos;
struct TrecNbx4Pitch;
struct TrecNbx4RectAtPage;

// ---- Folders ----------------------------------------------------------------------------------

// The data folder holds what the program brings with it ("template", "demo", "help", "image"): the
// executable's folder when it holds them, else the installed share folder. The state folder holds
// what the program writes (options, usage, run marker, auto-save, error and recent files,
// "userdoc"): the executable's folder when it is writable, else the user's data folder for the
// program. Both end with "/".
struct TNbx4ProgramFolders
{
    QString DataFolder;
    QString StateFolder;
    // The executable's folder, the state folder while it is writable: what a run left there before
    // it became read-only (a crashed text) is still looked for.
    QString ProgramFolder;

    // Both folders from the executable's location and the installation.
    void SetToDefault();
    // Both folders at one place (tests use a temporary folder).
    void SetBoth(const QString &AFolder);

    static QString GetDefaultDataFolder();
    static QString GetDefaultStateFolder();
};

// The folders of the program-wide object; set to their defaults on first use when the application
// has not set them.
QString Nbx4DataFolder();
QString Nbx4StateFolder();
QString Nbx4ProgramFolder();

// ---- The editor window ------------------------------------------------------------------------

class INbx4MainWindow
{
public:
    virtual ~INbx4MainWindow() = default;

    // The open document's file name with its folder; empty for a document never saved.
    virtual QString GetDocumentFileName() const = 0;
    // The song title of the current score (empty when it has none).
    virtual QString GetDocumentTitleText() const = 0;
    // How many notes the user has typed one after the other (only the editor window changes it).
    virtual int32_t GetNoteCountTypedInRow() const = 0;
    // The pitch a note key gives in the editor's key layout (AShift: the held modifiers); False
    // for any other key. The pitch picker types notes by the editor's keys through it.
    virtual bool GetPitchFromKey(int32_t /*AKey*/, uint8_t /*AShift*/, TrecNbx4Pitch & /*APitch*/) const
    {
        return false;
    }
};

// The open document's file name with its extension replaced by AExtName (".pdf"; an empty AExtName
// removes it); for a document without a file name, the song title or else "新建文档", followed by
// AExtName.
QString AutoGetFileName(const QString &AExtName);
// 0 without an editor window.
int32_t GetNoteCountTypedInRow();
// The pure rule behind AutoGetFileName.
QString AutoGetFileName_From(const QString &AFileName, const QString &ATitleText, const QString &AExtName);

// ---- The page view ----------------------------------------------------------------------------

// View coordinates are those in which the page view lays its pages out (PageRectArray); device
// coordinates are pixels of its paint box; screen coordinates are pixels of the screen.
class INbx4PageView
{
public:
    virtual ~INbx4PageView() = default;

    virtual QRect PageRectToDeviceRect(const TrecNbx4RectAtPage &ARect) const = 0;
    virtual QPoint PagePosToDevicePos(const TrecNbx4PagePos &APos) const = 0;
    virtual TrecNbx4PagePos DevicePosToPagePos(const QPoint &APt) const = 0;
    virtual QPoint PagePosToScreenPos(int32_t APageIndex, const TGPPointF &APos) const = 0;

    // The caret's visibility, which printing hides and puts back.
    virtual void SetShowCaret(bool AShow) = 0;
    virtual bool GetShowCaret() const = 0;

    // The page background picture (none when the options ask for none).
    virtual const TGPBitmap *GetPageBmp() const = 0;
    // The rectangle of each page in view coordinates.
    virtual const std::vector<TGPRectF> &GetPageRectArray() const = 0;
    // Whether the view must move to show a page point (always with bUncondition); unless
    // bOnlyCalc, it then moves so that the point comes to the left or top edge. A view that cannot
    // scroll never moves.
    virtual bool ScrollToLeftTop(const TrecNbx4PagePos &, bool /*bUncondition*/, bool /*bOnlyCalc*/) { return false; }
};

// ---- The text view ------------------------------------------------------------------------------

// The score buffer asks its owner, once per build before the note styles are made, whether the
// document options should be adjusted (the text view passes the request on to the editor window).
using TNbx4RequestHMIDocOptionsEvent = std::function<void(TNbx4SimpleBuffer *ASender)>;

// ---- All services ---------------------------------------------------------------------------

using TNbx4FontFamilyExistsFunc = std::function<bool(const QString &AFamilyName)>;

struct TNbx4Services
{
    TNbx4ProgramFolders Folders;
    INbx4MainWindow *MainWindow = nullptr; // not owned
    INbx4PageView *PageView = nullptr; // not owned
    // Whether a font family (or its substitute) is installed; without it every family counts as
    // installed. The graphics layer sets the real test at start-up.
    TNbx4FontFamilyExistsFunc FontFamilyExists;
    // Told whenever the document font of a usage changes, so that opened fonts can follow.
    std::function<void(TNbx4FontUsage AUsage)> OnFontUsageChanged;
    // Posts a message to the main window (the tool windows' one road to it); empty without one.
    TNbx4PostMessageProc PostToMainWindow;

    bool FontFamilyIsInstalled(const QString &AFamilyName) const
    {
        return !FontFamilyExists || FontFamilyExists(AFamilyName);
    }
};
