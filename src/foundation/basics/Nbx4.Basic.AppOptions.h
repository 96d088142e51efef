#pragma once
// The application options: what belongs to the installation rather than to a document (window
// layout, keys, page colours and pictures, watermark, header and footer, sign marker, the show
// modes of the operation hints, the last folders). The program keeps one record,
// Nbx4Globals().AppOptions, loaded from the options file at start-up (Nbx4.Basic.AppOptionsFile)
// and saved after the options dialog and at shut-down.
//
// Defaults that depend on the machine (the folders of the default pictures and of "userdoc", the
// start-up zoom from the screen size) are set by SetToDefault; a record made by its constructor
// has them empty and at 100%.

#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.FileLocation.h"
#include "Nbx4.Basic.OperationHints.h"
#include "Nbx4.Basic.StoredStrings.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QPoint>
#include <QSize>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// ---- Colour helpers ---------------------------------------------------------------------------

// The colour with its alpha byte replaced.
TGPColor GPColorWithAlpha(TGPColor AColor, uint8_t AAlpha);
// An opaque colour whose red, green and blue are each (c1 x (255 - w) + c2 x w) div 255.
TGPColor GPColorBlend(TGPColor AColor1, TGPColor AColor2, int32_t AWeight);
// A window-library colour 0x00BBGGRR as an opaque ARGB colour.
TGPColor ColorRefToGPColor(uint32_t AColorRef);

// ---- General ------------------------------------------------------------------------------------

struct TrecNbx4ApplicationOptions_LastStatus_MainForm
{
    bool bMaximized = false;
    QPoint Pos {-1, -1};
    QSize Size {0, 0};
    bool bShowPanel = GetDefaultValueForShowPanel(); // the side panel
    bool bPanelPosIsRight = GetDefaultValueForPanelPosIsRight();
    bool bToggleToHealthCheck = GetDefaultValueForToggleToHealthCheck();

    void SetToDefault() { *this = TrecNbx4ApplicationOptions_LastStatus_MainForm(); }
    static constexpr bool GetDefaultValueForShowPanel() { return true; }
    static constexpr bool GetDefaultValueForPanelPosIsRight() { return false; }
    static constexpr bool GetDefaultValueForToggleToHealthCheck() { return false; }
    bool operator==(const TrecNbx4ApplicationOptions_LastStatus_MainForm &) const = default;
};

// The floating symbol palette.
struct TrecNbx4ApplicationOptions_LastStatus_FloatToolForm
{
    bool bShow = GetDefaultValueForShow();
    QPoint Pos {-1, -1};

    void SetToDefault() { *this = TrecNbx4ApplicationOptions_LastStatus_FloatToolForm(); }
    static constexpr bool GetDefaultValueForShow() { return true; }
    bool operator==(const TrecNbx4ApplicationOptions_LastStatus_FloatToolForm &) const = default;
};

struct TrecNbx4ApplicationOptions_WindowsPosAndSize
{
    bool bKeepLastWindowPosAndSizeWhenStartup = true;
    TrecNbx4ApplicationOptions_LastStatus_MainForm LastStatus_MainForm;
    bool bShowQuickStartWindowWhenStartup = false;
    bool bShowStartWorkWindowWhenStartup = true;
    TrecNbx4ApplicationOptions_LastStatus_FloatToolForm LastStatus_FloatToolForm;

    void SetToDefault() { *this = TrecNbx4ApplicationOptions_WindowsPosAndSize(); }
    bool operator==(const TrecNbx4ApplicationOptions_WindowsPosAndSize &) const = default;
};

struct TrecNbx4ApplicationOptions_KeyDefine
{
    bool bToggleDVGroupIsTAB = false;
    bool bUseOldToggleDVGroupOrder = false;
    bool bNoteKeysHaveFourOctave = false;

    void SetToDefault() { *this = TrecNbx4ApplicationOptions_KeyDefine(); }
    bool operator==(const TrecNbx4ApplicationOptions_KeyDefine &) const = default;
};

// The screen that the start-up zoom is chosen for: its width in pixels and its pixels per inch.
struct TNbx4ScreenMetrics
{
    int32_t WidthPixels = 0;
    float PixelsPerInch = 0.0f;
};
using TNbx4ScreenMetricsFunc = std::function<TNbx4ScreenMetrics()>;

struct TrecNbx4ApplicationOptions_General
{
    TrecNbx4ApplicationOptions_WindowsPosAndSize LastWindowsState;
    TNbx4ViewScaleLevel ViewScaleLevelWhenStartup = vslPercent100;
    TrecNbx4ApplicationOptions_KeyDefine KeyDefine;
    bool bPopupMenuForDVGroupShortCutKey = true;
    bool bAutoInsertBarline = false;
    bool bSoundAfterInsertSingleNote = true;
    bool bFontSizeUnitIsPoint_WhenDisplay = false;
    bool bFangZiAlwaysOcupy = false;
    bool bNoFolderWhenExport = false;
    bool bEmfOnlyWhenExport = false;
    float ScaleForKeyAndMeter = 1.0f;
    float ScaleForTempo = 1.0f;
    float GapForTitleBlock = 0.0f; // mm taken off the title block's width on each side

    // Everything to its default, the start-up zoom from the screen.
    void SetToDefault();
    // 200% when more than three A4 widths fit across the screen, 150% when more than two, else
    // 100% (also without a known screen: see Nbx4Globals().ScreenMetrics).
    static TNbx4ViewScaleLevel GetDefaultViewScaleLevelWhenStartup();
    static TNbx4ViewScaleLevel GetDefaultViewScaleLevelWhenStartup(const TNbx4ScreenMetrics &AScreen);
    bool operator==(const TrecNbx4ApplicationOptions_General &) const = default;
};

// ---- System ---------------------------------------------------------------------------------

struct TrecNbx4ApplicationOptions_System
{
    TNbx4AttachBraceStyle DefaultBraceStyle = absZhiKuoHao;
    // The part names offered for multi-part systems, one per line (CR LF).
    TNbx4CharArray2 PartNameList = CharArray_FromText<1001>(QStringLiteral(u"女高\r\n女低\r\n男高\r\n男低\r\n"));
    std::array<int32_t, 16> Voices {}; // kept and stored unchanged

    void SetToDefault() { *this = TrecNbx4ApplicationOptions_System(); }
    bool operator==(const TrecNbx4ApplicationOptions_System &) const = default;
};

// ---- Page colours ---------------------------------------------------------------------------

// The parts of a score that the multi-colour (highlighted) display mode colours separately.
enum TNbx5ScoreElementTypeForHilightedMode : uint8_t
{
    setBackGnd,
    setTitleBlock_Title,
    setMelody,
    setLyric,
    setText,
    setTitleBlock_Other,
    setSinglePart_AccompMelody,
    setSinglePart_OftenSymbol,
    setSinglePart_OtherSymbol,
    setSinglePart_Lyric_XiFen_2,
    setSinglePart_Lyric_XiFen_3,
    setMultiParts_4Parts_2,
    setMultiParts_4Parts_3,
    setMultiParts_4Parts_4
};

inline constexpr int32_t Nbx5ScoreElementTypeCount = 14;
inline constexpr int32_t Nbx4HighlightedModeColorGroupCount = 4;

// One colour scheme of the multi-colour mode; the XiFen flags subdivide an area into several
// colours.
struct TrecNbx4HighlightedModeColorGroup
{
    std::array<TGPColor, Nbx5ScoreElementTypeCount> Colors {};
    bool XiFen_TitleBlock = true;
    bool XiFen_Melody = true;
    bool XiFen_Lyric = true;
    bool XiFen_Part = true;

    TrecNbx4HighlightedModeColorGroup() { SetToDefault(); }
    // White background, everything else black, all flags on.
    void SetToDefault();
    bool operator==(const TrecNbx4HighlightedModeColorGroup &) const = default;
};

using TNbx4ElementNameString = TNbx4ShortString<32>;

struct TrecNbx4ApplicationOptions_Page_Color
{
    TGPColor Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    TGPColor Color_ForeGnd_NonHighlightedMode = 0xFF000000;
    int32_t HighlightedMode_ColorGroupIndex = 0; // 0..3
    bool HighlightedMode_bBackGndIsGradientFill = true;
    std::array<TNbx4ElementNameString, Nbx5ScoreElementTypeCount> HighlightedMode_ScoreElementTypeArray_Name;
    std::array<TrecNbx4HighlightedModeColorGroup, Nbx4HighlightedModeColorGroupCount> HighlightedMode_ColorGroups;

    TrecNbx4ApplicationOptions_Page_Color() { SetToDefault(); }
    void SetToDefault();
    void NonHighlightModeColor_SetToDefault();
    // Gradient fill on; the four default groups with the element names; group 0 current.
    void HighlightModeColor_SetToDefault();

    TGPColor NonHighlightedMode_GetColor_BackGnd() const { return Color_BackGnd_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_ForeGnd() const { return Color_ForeGnd_NonHighlightedMode; }
    void NonHighlightedMode_SetColor_BackGnd(TGPColor AColor) { Color_BackGnd_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_ForeGnd(TGPColor AColor) { Color_ForeGnd_NonHighlightedMode = AColor; }

    // The current group; setting a value outside 0..3 is ignored.
    int32_t HighlightedMode_GetGourpIndex() const { return HighlightedMode_ColorGroupIndex; }
    void HighlightedMode_SetGroupIndex(int32_t AIndex);
    // The element's colour in the current group (0 when the group index or element is out of range).
    TGPColor HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode AElement) const;
    void HighlightedMode_SetColor(TNbx5ScoreElementTypeForHilightedMode AElement, TGPColor AColor);
    QString HighlightedMode_GetName(TNbx5ScoreElementTypeForHilightedMode AElement) const;
    bool HighlightedMode_GetBackGndIsGradientFill() const { return HighlightedMode_bBackGndIsGradientFill; }
    void HighlightedMode_SetBackGndIsGradientFill(bool AValue) { HighlightedMode_bBackGndIsGradientFill = AValue; }
    // The subdivision flags of the current group (False when its index is out of range).
    bool HighlightedMode_GetXiFen_TitleBlock() const;
    bool HighlightedMode_GetXiFen_Melody() const;
    bool HighlightedMode_GetXiFen_Lyric() const;
    bool HighlightedMode_GetXiFen_Part() const;
    void HighlightedMode_SetXiFen_TitleBlock(bool AValue);
    void HighlightedMode_SetXiFen_Melody(bool AValue);
    void HighlightedMode_SetXiFen_Lyric(bool AValue);
    void HighlightedMode_SetXiFen_Part(bool AValue);

    // The colours of the current display mode (the multi-colour mode when the run-time option
    // bHighlightedMode is set).
    TGPColor GetColor_BackGnd() const;
    TGPColor GetColor_ForeGnd() const;
    TGPColor GetColor_PageNumber() const;
    TGPColor GetColor_TitleBlock_Title() const;
    TGPColor GetColor_TitleBlock_Other() const;
    TGPColor GetColor_WaterMark() const; // alpha 48

    // The colours of parts of the score in the multi-colour mode.
    TGPColor HighlightedMode_GetColor_Melody() const;
    TGPColor HighlightedMode_GetColor_Brace() const;
    TGPColor HighlightedMode_GetColor_Text() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OtherSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_AccompMelody() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OftenSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_FingerSymbol() const;
    TGPColor HighlightedMode_GetColor_Barline() const; // background and melody mixed evenly
    TGPColor HighlightedMode_GetColor_Lyric(int32_t AVerseIndex) const;
    TGPColor HighlightedMode_GetColor_MultiPart(int32_t APartCount, int32_t APartIndex) const;

    bool operator==(const TrecNbx4ApplicationOptions_Page_Color &) const = default;
};

// ---- Page pictures and texts ----------------------------------------------------------------

// Where the background picture stands on the page (bbdtTitle tiles it).
enum TPageBkGndBmpDrawPos : uint8_t
{
    bbdtLefTop,
    bbdtLefBottom,
    bbdtRightTop,
    bbdtRightBottom,
    bbdtLeftMiddle,
    bbdtRightMiddle,
    bbdtTopMiddle,
    bbdtBottomMiddle,
    bbdtCenter,
    bbdtStretch,
    bbdtTitle
};

enum TPageSignMarkerDrawPos : uint8_t
{
    ssdpRightTop,
    ssdpRightMiddle,
    ssdpRightBottom,
    ssdpMiddleTop,
    ssdpMiddleMiddle,
    ssdpMiddleBottom,
    ssdpLefTop,
    ssdpLeftMiddle,
    ssdpLefBottom
};

struct TrecNbx4ApplicationOptions_Page_BkImage
{
    bool bEnableBkGndImage = false;
    TNbx4CharArray1 BkGndImageFile; // default: "image/BG01.png" of the data folder
    TPageBkGndBmpDrawPos BkGndImageDrawPos = bbdtStretch;
    bool bUseTransparency = true;
    float Transparency = 1.0f; // 0..1
    bool bUseTransparentColor = false;
    uint32_t TransparentColor = 0x00FFFFFF; // 0x00BBGGRR

    void SetToDefault();
    bool operator==(const TrecNbx4ApplicationOptions_Page_BkImage &) const = default;
};

struct TrecNbx4ApplicationOptions_Page_WaterMark
{
    bool bEnable = false;
    TNbx4CharArray1 Text = CharArray_FromText<201>(QStringLiteral("Numbrix"));

    QString GetText() const { return CharArray_GetText(Text); }
    void SetText(const QString &AText) { CharArray_SetText(Text, AText); } // cut to 200 characters
    void SetToDefault() { *this = TrecNbx4ApplicationOptions_Page_WaterMark(); }
    bool operator==(const TrecNbx4ApplicationOptions_Page_WaterMark &) const = default;
};

struct TrecNbx4ApplicationOptions_Page_HeadAndFoot
{
    bool bEnable = false;
    bool bIncludeFileName = true;
    TNbx4CharArray1 Text;
    TNbx4TextAlignType Align = matCenter;

    void SetToDefault() { *this = TrecNbx4ApplicationOptions_Page_HeadAndFoot(); }
    bool operator==(const TrecNbx4ApplicationOptions_Page_HeadAndFoot &) const = default;
};

struct TrecNbx4ApplicationOptions_Page_SignMarker
{
    bool bEnable = false;
    TNbx4CharArray1 ImageFile; // default: "image/落款1.png" of the data folder
    TPageSignMarkerDrawPos DrawPos = ssdpRightBottom;

    QString GetImageFile() const { return CharArray_GetText(ImageFile); }
    void SetImageFile(const QString &AFileName) { CharArray_SetText(ImageFile, AFileName); } // cut to 200 characters
    void SetToDefault();
    bool operator==(const TrecNbx4ApplicationOptions_Page_SignMarker &) const = default;
};

struct TrecNbx4ApplicationOptions_Page
{
    TrecNbx4ApplicationOptions_Page_Color Color;
    TrecNbx4ApplicationOptions_Page_BkImage BkImage;
    TrecNbx4ApplicationOptions_Page_WaterMark WaterMark;
    TrecNbx4ApplicationOptions_Page_HeadAndFoot HeadAndFoot;
    TrecNbx4ApplicationOptions_Page_SignMarker SignMarker;

    void SetToDefault();
    bool operator==(const TrecNbx4ApplicationOptions_Page &) const = default;
};

// ---- The whole record -------------------------------------------------------------------------

// The input-method mode of the page view at start-up: 0 (leave it) .. 6.
struct TrecNbx4ImeModeWhenStartup
{
    int32_t Value = 0;

    void SetToDefault() { Value = 0; }
    bool operator==(const TrecNbx4ImeModeWhenStartup &) const = default;
};

inline constexpr int32_t Nbx4ImeModeMaxValue = 6;

// What LoadFromFile found.
enum TNbx4OptionsFileStatus : uint8_t
{
    ofsNoFile, // no options file: the defaults
    ofsLoaded, // every field read from the file
    ofsRepaired, // read, but fields whose stored values were invalid kept their defaults
    ofsWrongSize, // the file has not the record's size: the defaults
    ofsReadError // the file could not be read: the defaults
};

struct TrecNbx4ApplicationOptions
{
    TrecNbx4ApplicationOptions_General General;
    TrecNbx4ApplicationOptions_System System;
    TrecNbx4ApplicationOptions_Page Page;
    TNbx4OperationHintShowModeArray OperationHintShowModeArray = GetOperationHintDefaultShowModes();
    TrecNbx4ImeModeWhenStartup ImeModeWhenStartup;
    TrecNbx4FileLocationInfo FileLocationInfo;

    // Every group to its defaults; the hints' show modes too when asked.
    void SetToDefault(bool bIncludeOperationHints);
    void SetOperationHintToDefault();

    // The options are in error when the normal-mode foreground and background colours are the
    // same (nothing could be seen); then, when asked, everything is reset. True when no error.
    bool CheckError(bool bResetWhenError);

    // The lines of the part-name list without the blank ones. (Their largest drawn width comes
    // from GetPartNameInfo of the graphics layer.)
    QStringList GetPartNameList() const;

    // ---- The options file (Nbx4.Basic.AppOptionsFile.cpp) ----
    // Defaults first; then the file of the state folder, when it has exactly the record's size,
    // field by field (a field whose stored value is invalid keeps its default).
    TNbx4OptionsFileStatus LoadFromFile();
    // LoadFromFile; then a file that exists but was not read whole (a folder in its place, the
    // wrong size, unreadable, fields with invalid values) is renamed aside to the first free name of
    // "NbxOptions.cfg.damaged", "NbxOptions.cfg.damaged2", …, so that the next save does not write
    // over it. AReason says why it was not read whole and AKeptAs gives its new name (empty when it
    // could not be renamed); both stay empty for a file read whole or no file.
    TNbx4OptionsFileStatus LoadFromFileKeepingDamaged(QString &AReason, QString &AKeptAs);
    // Replaces the file whole (written to a temporary file first); False when it cannot be written.
    bool SaveToFile() const;
    static bool OptionsFileExists();
    static QString GetOptionsFileName();

    bool operator==(const TrecNbx4ApplicationOptions &) const = default;
};

// The message shown when the options read at start-up were not valid.
inline constexpr char16_t Nbx4Msg_OptionsInvalid[] = u"读取程序选项出现错误，已经将程序选项恢复为缺省值.";
