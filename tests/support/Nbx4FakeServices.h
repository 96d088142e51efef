#pragma once
// Fakes of what the model asks of the editor window, the page view and the text view, and a scope
// that installs them into the program-wide object for one test. Nbx4FakeServicesTest is a fixture
// with a fresh program-wide object that holds the fakes.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4TestGlobals.h"

#include <QDir>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <vector>

// The editor window: a document name, its song title and the count of notes typed in a row.
class TNbx4FakeMainWindow : public INbx4MainWindow
{
public:
    QString DocumentFileName;
    QString DocumentTitleText;
    int32_t NoteCountTypedInRow = 0;

    QString GetDocumentFileName() const override { return DocumentFileName; }
    QString GetDocumentTitleText() const override { return DocumentTitleText; }
    int32_t GetNoteCountTypedInRow() const override { return NoteCountTypedInRow; }
};

// The page view: pages at PageRectArray in view coordinates (millimetres); a device pixel is
// (view point - ViewOrigin) x PixelsPerMillimetre, rounded half to even; screen pixels are device
// pixels moved by ScreenOffset.
class TNbx4FakePageView : public INbx4PageView
{
public:
    std::vector<TGPRectF> PageRectArray;
    TGPPointF ViewOrigin;
    float PixelsPerMillimetre = 4.0f;
    QPoint ScreenOffset;
    bool bShowCaret = true;
    const TGPBitmap *PageBmp = nullptr;
    int32_t SetShowCaretCount = 0;

    // Pages of a size in one column, Gap apart, the first at (Gap, Gap).
    void LayOutPages(int32_t ACount, float AWidth = 210.0f, float AHeight = 297.0f, float AGap = 5.0f)
    {
        PageRectArray.clear();
        for (int32_t i = 0; i < ACount; ++i)
            PageRectArray.push_back(TGPRectF {AGap, AGap + i * (AHeight + AGap), AWidth, AHeight});
    }

    QPoint ViewToDevice(const TGPPointF &AView) const
    {
        return QPoint(static_cast<int>(std::nearbyint((AView.X - ViewOrigin.X) * PixelsPerMillimetre)),
            static_cast<int>(std::nearbyint((AView.Y - ViewOrigin.Y) * PixelsPerMillimetre)));
    }
    TGPPointF DeviceToView(const QPoint &APt) const
    {
        return TGPPointF {APt.x() / PixelsPerMillimetre + ViewOrigin.X, APt.y() / PixelsPerMillimetre + ViewOrigin.Y};
    }

    QRect PageRectToDeviceRect(const TrecNbx4RectAtPage &ARect) const override
    {
        const TGPPointF TL
            = PagePosToViewPos(PageRectArray, TrecNbx4PagePos::Create(ARect.PageIndex, ARect.Rect.GetLocation()));
        const TGPPointF BR = TGPPointF {TL.X + ARect.Rect.Width, TL.Y + ARect.Rect.Height};
        return QRect(ViewToDevice(TL), ViewToDevice(BR) - QPoint(1, 1));
    }
    QPoint PagePosToDevicePos(const TrecNbx4PagePos &APos) const override
    {
        return ViewToDevice(PagePosToViewPos(PageRectArray, APos));
    }
    TrecNbx4PagePos DevicePosToPagePos(const QPoint &APt) const override
    {
        return ViewPosToPagePos(PageRectArray, DeviceToView(APt));
    }
    QPoint PagePosToScreenPos(int32_t APageIndex, const TGPPointF &APos) const override
    {
        return PagePosToDevicePos(TrecNbx4PagePos::Create(APageIndex, APos)) + ScreenOffset;
    }
    void SetShowCaret(bool AShow) override
    {
        bShowCaret = AShow;
        ++SetShowCaretCount;
    }
    bool GetShowCaret() const override { return bShowCaret; }
    const TGPBitmap *GetPageBmp() const override { return PageBmp; }
    const std::vector<TGPRectF> &GetPageRectArray() const override { return PageRectArray; }

    // The part of the view coordinates in view (by default all), and the scrolls made.
    TGPRectF VisibleRect {-1e6f, -1e6f, 2e6f, 2e6f};
    std::vector<TGPPointF> ScrolledTo;
    bool ScrollToLeftTop(const TrecNbx4PagePos &APos, bool bUncondition, bool bOnlyCalc) override
    {
        const TGPPointF P = PagePosToViewPos(PageRectArray, APos);
        const bool bOutX = P.X < VisibleRect.X || P.X > VisibleRect.GetRight();
        const bool bOutY = P.Y < VisibleRect.Y || P.Y > VisibleRect.GetBottom();
        const bool bResult = bUncondition || bOutX || bOutY;
        if (!bResult || bOnlyCalc) return bResult;
        if (bOutX || bUncondition) VisibleRect.X = P.X;
        if (bOutY || bUncondition) VisibleRect.Y = P.Y;
        ScrolledTo.push_back(P);
        return true;
    }
};

// The text view's answer to the score buffer's request for the document options: counts the
// requests and runs OnRequest (which may change Nbx4Globals().DocOptions) for each.
struct TNbx4FakeDocOptionsRequest
{
    int32_t Count = 0;
    TNbx4SimpleBuffer *LastSender = nullptr;
    std::function<void()> OnRequest;

    TNbx4RequestHMIDocOptionsEvent Event()
    {
        return [this](TNbx4SimpleBuffer *ASender) {
            ++Count;
            LastSender = ASender;
            if (OnRequest) OnRequest();
        };
    }
};

// All fakes, and both program folders at a fresh temporary folder. Install() puts them into the
// current program-wide object; the destructor takes them out again if that object still holds them.
class TNbx4FakeServices
{
public:
    TNbx4FakeMainWindow MainWindow;
    TNbx4FakePageView PageView;
    TNbx4FakeDocOptionsRequest DocOptionsRequest;
    QTemporaryDir Folder;
    std::vector<TNbx4FontUsage> ChangedFontUsages; // every announced change of a document font

    TNbx4FakeServices() = default;
    TNbx4FakeServices(const TNbx4FakeServices &) = delete;
    TNbx4FakeServices &operator=(const TNbx4FakeServices &) = delete;
    ~TNbx4FakeServices()
    {
        TNbx4Services &S = Nbx4Globals().Services;
        if (S.MainWindow == &MainWindow) S.MainWindow = nullptr;
        if (S.PageView == &PageView) S.PageView = nullptr;
        if (FbInstalled) {
            S.FontFamilyExists = nullptr;
            S.OnFontUsageChanged = nullptr;
        }
    }

    void Install()
    {
        TNbx4Services &S = Nbx4Globals().Services;
        S.Folders.SetBoth(Folder.path());
        S.MainWindow = &MainWindow;
        S.PageView = &PageView;
        S.FontFamilyExists
            = [this](const QString &AName) { return FbAllFamilies || FFamilies.contains(AName.toCaseFolded()); };
        S.OnFontUsageChanged = [this](TNbx4FontUsage AUsage) { ChangedFontUsages.push_back(AUsage); };
        FbInstalled = true;
    }

    // Only these families count as installed (compared without regard to case); by default every
    // family does.
    void SetInstalledFamilies(const QStringList &ANames)
    {
        FbAllFamilies = false;
        FFamilies.clear();
        for (const QString &N : ANames) FFamilies.insert(N.toCaseFolded());
    }

    QString FolderPath() const { return QDir(Folder.path()).absolutePath() + QLatin1Char('/'); }

private:
    bool FbInstalled = false;
    bool FbAllFamilies = true;
    QSet<QString> FFamilies;
};

class Nbx4FakeServicesTest : public Nbx4GlobalsTest
{
protected:
    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        Fakes.Install();
    }

    TNbx4FakeServices Fakes;
};
