/*
 * Converts the application options record to and from a fixed 5528-byte image and keeps that image
 * in the state folder. A single table of offsets, accessors and ranges, built on first use, drives
 * both directions, so reading and writing share one layout. Loading starts from the defaults and
 * lays the valid stored fields over them. A damaged file is renamed aside; if the rename fails,
 * its path enters a set that saving consults before it opens anything. That protection depends on
 * LoadFromFileKeepingDamaged having run before SaveToFile, since plain LoadFromFile records
 * nothing.
 */
#include "Nbx4.Basic.AppOptionsFile.h"

#include "Nbx4.Basic.Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <vector>

namespace {

using TRec = TrecNbx4ApplicationOptions;

// The damaged options files of this run that could not be set aside: none of them is written over.
QSet<QString> &KeptFiles()
{
    // Nothing takes a name out of this set again, so once a path is in it, saving to that path is
    // refused until the program ends.
    static QSet<QString> AFiles;
    return AFiles;
}

// The damaged copies kept beside the options file: "NbxOptions.cfg.damaged" is the first, then
// ".damaged2", ".damaged3", … in the order they were set aside.
constexpr int32_t cDamagedCopiesKept = 5;

// Reads the number back out of a copy's name, 0 meaning "not one of ours".
// "NbxOptions.cfg.damaged" gives 1 and ".damaged12" gives 12, while ".damaged1" and ".damagedX"
// give 0.
int32_t DamagedCopyNumber(const QString &AFileName, const QString &ACopyName)
{
    const QString APrefix = QFileInfo(AFileName).fileName() + QStringLiteral(".damaged");
    if (!ACopyName.startsWith(APrefix)) return 0;
    const QString ARest = ACopyName.mid(APrefix.size());
    if (ARest.isEmpty()) return 1;
    bool bOk = false;
    const int32_t N = ARest.toInt(&bOk);
    // Turning N back into text rejects other spellings of the same number: "02" parses as 2 but is
    // not "2". So one number belongs to one name, and an overflowing number fails through bOk.
    return bOk && N >= 2 && QString::number(N) == ARest ? N : 0;
}

// The map is sorted by number, not by text, so ".damaged10" comes after ".damaged9". Callers rely
// on this: lastKey() is the newest copy and iteration runs from the oldest.
QMap<int32_t, QString> DamagedCopies(const QString &AFileName)
{
    QMap<int32_t, QString> ACopies;
    const QFileInfo AInfo(AFileName);
    // Folders, hidden and system entries are listed too, because whatever holds a name also uses
    // up its number. The wildcard lets through more than real copies; DamagedCopyNumber sorts
    // those out below.
    const QStringList ANames = AInfo.dir().entryList({AInfo.fileName() + QStringLiteral(".damaged*")},
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &AName : ANames)
        if (const int32_t N = DamagedCopyNumber(AFileName, AName); N > 0)
            ACopies.insert(N, AInfo.dir().filePath(AName));
    return ACopies;
}

// After the newest copy: one number above every copy there is, so the numbers tell the order.
QString NextDamagedCopyName(const QString &AFileName)
{
    const QMap<int32_t, QString> ACopies = DamagedCopies(AFileName);
    // Gaps are not filled: with copies 1, 2 and 7 the next number is 8, so a new copy cannot look
    // older than an existing one.
    const int32_t N = ACopies.isEmpty() ? 1 : ACopies.lastKey() + 1;
    QString AName = AFileName + (N == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged%1").arg(N));
    // Steps past a name that is taken although the listing did not show it. exists() follows links
    // and is false for a link whose target is gone, hence the separate isSymLink() test.
    for (int32_t M = N + 1; QFileInfo::exists(AName) || QFileInfo(AName).isSymLink(); ++M)
        AName = AFileName + QStringLiteral(".damaged%1").arg(M);
    return AName;
}

// Only the newest few copies are kept, so a file damaged at every start cannot fill the folder. Only
// plain files are removed: a folder or a link that stood at the options path was set aside under the
// same names, and what it holds is not this program's to delete.
void RemoveOldDamagedCopies(const QString &AFileName)
{
    // Filled from the sorted map, so the oldest copy is at the front and the removal below can
    // simply count up from index 0.
    std::vector<QString> AFiles;
    for (const QString &ACopy : DamagedCopies(AFileName))
        if (const QFileInfo AInfo(ACopy); AInfo.isFile() && !AInfo.isSymLink()) AFiles.push_back(ACopy);
    // The size is made signed before subtracting. With 7 files the result is 2 and the two oldest
    // go; with 3 files it is -2 and the loop does not run, where an unsigned difference would wrap
    // to a huge count.
    const int32_t AToRemove = int32_t(AFiles.size()) - cDamagedCopiesKept;
    for (int32_t i = 0; i < AToRemove; ++i) QFile::remove(AFiles[size_t(i)]);
}
using TCodec = TNbx4RecordCodec<TRec>;

// Window sizes are never negative.
constexpr int32_t cMaxInt32 = std::numeric_limits<int32_t>::max();

// Each entry ties a byte offset to an accessor that returns a reference to the field, which lets
// the same entry serve reading and writing. The offsets are the file format: moving one makes
// existing files read wrongly. Skipped offsets, such as 1 to 3, are bytes without a field.
void AddGeneral(TCodec &C)
{
    // LastWindowsState, 44 bytes
    C.AddBool(0, [](TRec &R) -> bool & { return R.General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup; });
    C.AddBool(4, [](TRec &R) -> bool & { return R.General.LastWindowsState.LastStatus_MainForm.bMaximized; });
    C.AddPoint(8, [](TRec &R) -> QPoint & { return R.General.LastWindowsState.LastStatus_MainForm.Pos; });
    C.AddSize(
        16, [](TRec &R) -> QSize & { return R.General.LastWindowsState.LastStatus_MainForm.Size; }, 0, cMaxInt32);
    C.AddBool(24, [](TRec &R) -> bool & { return R.General.LastWindowsState.LastStatus_MainForm.bShowPanel; });
    C.AddBool(25, [](TRec &R) -> bool & { return R.General.LastWindowsState.LastStatus_MainForm.bPanelPosIsRight; });
    C.AddBool(
        26, [](TRec &R) -> bool & { return R.General.LastWindowsState.LastStatus_MainForm.bToggleToHealthCheck; });
    C.AddBool(28, [](TRec &R) -> bool & { return R.General.LastWindowsState.bShowQuickStartWindowWhenStartup; });
    C.AddBool(29, [](TRec &R) -> bool & { return R.General.LastWindowsState.bShowStartWorkWindowWhenStartup; });
    C.AddBool(32, [](TRec &R) -> bool & { return R.General.LastWindowsState.LastStatus_FloatToolForm.bShow; });
    C.AddPoint(36, [](TRec &R) -> QPoint & { return R.General.LastWindowsState.LastStatus_FloatToolForm.Pos; });
    // The rest of General
    C.AddEnum8<TNbx4ViewScaleLevel>(
        44, vslPercent500, [](TRec &R) -> TNbx4ViewScaleLevel & { return R.General.ViewScaleLevelWhenStartup; });
    C.AddBool(45, [](TRec &R) -> bool & { return R.General.KeyDefine.bToggleDVGroupIsTAB; });
    C.AddBool(46, [](TRec &R) -> bool & { return R.General.KeyDefine.bUseOldToggleDVGroupOrder; });
    C.AddBool(47, [](TRec &R) -> bool & { return R.General.KeyDefine.bNoteKeysHaveFourOctave; });
    C.AddBool(48, [](TRec &R) -> bool & { return R.General.bPopupMenuForDVGroupShortCutKey; });
    C.AddBool(49, [](TRec &R) -> bool & { return R.General.bAutoInsertBarline; });
    C.AddBool(50, [](TRec &R) -> bool & { return R.General.bSoundAfterInsertSingleNote; });
    C.AddBool(51, [](TRec &R) -> bool & { return R.General.bFontSizeUnitIsPoint_WhenDisplay; });
    C.AddBool(52, [](TRec &R) -> bool & { return R.General.bFangZiAlwaysOcupy; });
    C.AddBool(53, [](TRec &R) -> bool & { return R.General.bNoFolderWhenExport; });
    C.AddBool(54, [](TRec &R) -> bool & { return R.General.bEmfOnlyWhenExport; });
    // Scales must be positive; the title-block gap is a length and not negative.
    const float MinScale = std::numeric_limits<float>::min();
    // numeric_limits<float>::min() is the smallest positive normal number, not the most negative
    // one, so as a lower bound it shuts out 0 as well as negative scales.
    C.AddSingle(
        56, [](TRec &R) -> float & { return R.General.ScaleForKeyAndMeter; }, MinScale);
    C.AddSingle(
        60, [](TRec &R) -> float & { return R.General.ScaleForTempo; }, MinScale);
    C.AddSingle(
        64, [](TRec &R) -> float & { return R.General.GapForTitleBlock; }, 0.0f);
}

void AddSystem(TCodec &C)
{
    C.AddEnum8<TNbx4AttachBraceStyle>(
        68, absHuaKuoHao3_Hide, [](TRec &R) -> TNbx4AttachBraceStyle & { return R.System.DefaultBraceStyle; });
    // The 1001 characters take two bytes each: 70 + 2002 = 2072, exactly where the voices begin.
    C.AddCharArray<1001>(70, [](TRec &R) -> TNbx4CharArray2 & { return R.System.PartNameList; });
    for (int32_t I = 0; I < 16; ++I) C.AddInt32(2072 + 4 * I, [I](TRec &R) -> int32_t & { return R.System.Voices[I]; });
}

void AddPageColor(TCodec &C)
{
    C.AddUInt32(2136, [](TRec &R) -> uint32_t & { return R.Page.Color.Color_BackGnd_NonHighlightedMode; });
    C.AddUInt32(2140, [](TRec &R) -> uint32_t & { return R.Page.Color.Color_ForeGnd_NonHighlightedMode; });
    // The value selects one of the colour groups stored further down, so its upper bound is the
    // last group's index.
    C.AddInt32(
        2144, [](TRec &R) -> int32_t & { return R.Page.Color.HighlightedMode_ColorGroupIndex; }, 0,
        Nbx4HighlightedModeColorGroupCount - 1);
    C.AddBool(2148, [](TRec &R) -> bool & { return R.Page.Color.HighlightedMode_bBackGndIsGradientFill; });
    // 14 names of 33 bytes
    for (int32_t E = 0; E < Nbx5ScoreElementTypeCount; ++E)
        C.AddShortString<TNbx4ElementNameString::MaxBytes>(2149 + 33 * E, [E](TRec &R) -> TNbx4ElementNameString & {
            return R.Page.Color.HighlightedMode_ScoreElementTypeArray_Name[E];
        });
    // 4 groups of 60 bytes: 14 colours and 4 flags
    for (int32_t G = 0; G < Nbx4HighlightedModeColorGroupCount; ++G) {
        // The names end at 2149 + 14 * 33 = 2611, and one unused byte brings the groups to 2612.
        // Four groups of 60 bytes then end at 2852, where the background image starts.
        const int32_t Base = 2612 + 60 * G;
        // Group is copied into each accessor below, and it holds G by value, so no accessor refers
        // to a loop variable that is gone.
        auto Group = [G](TRec &R) -> TrecNbx4HighlightedModeColorGroup & {
            return R.Page.Color.HighlightedMode_ColorGroups[G];
        };
        for (int32_t E = 0; E < Nbx5ScoreElementTypeCount; ++E)
            C.AddUInt32(Base + 4 * E, [Group, E](TRec &R) -> uint32_t & { return Group(R).Colors[E]; });
        C.AddBool(Base + 56, [Group](TRec &R) -> bool & { return Group(R).XiFen_TitleBlock; });
        C.AddBool(Base + 57, [Group](TRec &R) -> bool & { return Group(R).XiFen_Melody; });
        C.AddBool(Base + 58, [Group](TRec &R) -> bool & { return Group(R).XiFen_Lyric; });
        C.AddBool(Base + 59, [Group](TRec &R) -> bool & { return Group(R).XiFen_Part; });
    }
}

// A text of 201 two-byte characters takes 402 bytes and starts on an even offset, which is why a
// byte is skipped after the flag before it. For the background image, 2854 + 402 = 3256 is the
// offset of the next field.
void AddPagePicturesAndTexts(TCodec &C)
{
    constexpr std::size_t N1 = 201;
    // BkImage, 420 bytes
    C.AddBool(2852, [](TRec &R) -> bool & { return R.Page.BkImage.bEnableBkGndImage; });
    C.AddCharArray<N1>(2854, [](TRec &R) -> TNbx4CharArray1 & { return R.Page.BkImage.BkGndImageFile; });
    C.AddEnum8<TPageBkGndBmpDrawPos>(
        3256, bbdtTitle, [](TRec &R) -> TPageBkGndBmpDrawPos & { return R.Page.BkImage.BkGndImageDrawPos; });
    C.AddBool(3257, [](TRec &R) -> bool & { return R.Page.BkImage.bUseTransparency; });
    C.AddSingle(
        3260, [](TRec &R) -> float & { return R.Page.BkImage.Transparency; }, 0.0f, 1.0f);
    C.AddBool(3264, [](TRec &R) -> bool & { return R.Page.BkImage.bUseTransparentColor; });
    C.AddUInt32(3268, [](TRec &R) -> uint32_t & { return R.Page.BkImage.TransparentColor; });
    // WaterMark, 404 bytes
    C.AddBool(3272, [](TRec &R) -> bool & { return R.Page.WaterMark.bEnable; });
    C.AddCharArray<N1>(3274, [](TRec &R) -> TNbx4CharArray1 & { return R.Page.WaterMark.Text; });
    // HeadAndFoot, 406 bytes
    C.AddBool(3676, [](TRec &R) -> bool & { return R.Page.HeadAndFoot.bEnable; });
    C.AddBool(3677, [](TRec &R) -> bool & { return R.Page.HeadAndFoot.bIncludeFileName; });
    C.AddCharArray<N1>(3678, [](TRec &R) -> TNbx4CharArray1 & { return R.Page.HeadAndFoot.Text; });
    C.AddEnum8<TNbx4TextAlignType>(
        4080, matFar, [](TRec &R) -> TNbx4TextAlignType & { return R.Page.HeadAndFoot.Align; });
    // SignMarker, 406 bytes
    C.AddBool(4082, [](TRec &R) -> bool & { return R.Page.SignMarker.bEnable; });
    C.AddCharArray<N1>(4084, [](TRec &R) -> TNbx4CharArray1 & { return R.Page.SignMarker.ImageFile; });
    C.AddEnum8<TPageSignMarkerDrawPos>(
        4486, ssdpLefBottom, [](TRec &R) -> TPageSignMarkerDrawPos & { return R.Page.SignMarker.DrawPos; });
}

void AddTail(TCodec &C)
{
    // One show mode per hint; the 3 bytes after them are padding.
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I)
        C.AddEnum8<TNbx4OperationHintOption_ShowMode>(Nbx4AppOptionsOffset_OperationHints + I, ohosmNever,
            [I](TRec &R) -> TNbx4OperationHintOption_ShowMode & { return R.OperationHintShowModeArray[I]; });
    C.AddInt32(
        Nbx4AppOptionsOffset_ImeMode, [](TRec &R) -> int32_t & { return R.ImeModeWhenStartup.Value; }, 0,
        Nbx4ImeModeMaxValue);
    // Four folders of 251 bytes
    constexpr int32_t N = TNbx4PathString::MaxBytes;
    // The four folders take 4 * 251 = 1004 bytes, and 4524 + 1004 = 5528 is the size of the file.
    // A field added after them needs a larger Nbx4AppOptionsFileSize, and LoadFromFile then
    // rejects files of the old size.
    constexpr int32_t Base = Nbx4AppOptionsOffset_FileLocationInfo;
    C.AddShortString<N>(Base, [](TRec &R) -> TNbx4PathString & { return R.FileLocationInfo.Path_Nbxabc; });
    C.AddShortString<N>(Base + 251, [](TRec &R) -> TNbx4PathString & { return R.FileLocationInfo.Path_Pdf; });
    C.AddShortString<N>(Base + 502, [](TRec &R) -> TNbx4PathString & { return R.FileLocationInfo.Path_Image; });
    C.AddShortString<N>(Base + 753, [](TRec &R) -> TNbx4PathString & { return R.FileLocationInfo.Path_Midi; });
}

} // namespace

const TNbx4RecordCodec<TrecNbx4ApplicationOptions> &AppOptionsCodec()
{
    // A local static is initialised once, even when several threads arrive together. Callers share
    // this one constant table.
    static const TCodec Codec = [] {
        TCodec C(Nbx4AppOptionsFileSize);
        AddGeneral(C);
        AddSystem(C);
        AddPageColor(C);
        AddPagePicturesAndTexts(C);
        AddTail(C);
        // Comes after all the groups, so that the complete table is what gets checked.
        C.CheckTable();
        return C;
    }();
    return Codec;
}

QByteArray AppOptions_ToBytes(const TrecNbx4ApplicationOptions &AOptions)
{
    return AppOptionsCodec().Write(AOptions);
}

int32_t AppOptions_FromBytes(
    const QByteArray &ABytes, const TrecNbx4ApplicationOptions &ADefault, TrecNbx4ApplicationOptions &AOptions)
{
    return AppOptionsCodec().Read(ABytes, ADefault, AOptions);
}

// ---- The file ---------------------------------------------------------------------------------

QString TrecNbx4ApplicationOptions::GetOptionsFileName()
{
    // No separator is added here, so the folder text has to end with one.
    return Nbx4StateFolder() + QStringLiteral("NbxOptions.cfg");
}

bool TrecNbx4ApplicationOptions::OptionsFileExists()
{
    return QFileInfo(GetOptionsFileName()).isFile();
}

// The record holds usable values whatever the result: every early return comes after the defaults
// are set, and a repaired file leaves the default in each invalid field.
TNbx4OptionsFileStatus TrecNbx4ApplicationOptions::LoadFromFile()
{
    SetToDefault(true);
    QFile File(GetOptionsFileName());
    if (!File.exists()) return ofsNoFile;
    // A file much larger than the record is not read whole.
    if (File.size() != Nbx4AppOptionsFileSize) return ofsWrongSize;
    if (!File.open(QIODevice::ReadOnly)) return ofsReadError;
    const QByteArray Bytes = File.readAll();
    // The size is tested again because the file can change, or the read can stop early, after the
    // first test. No bytes at all count as a read error, some bytes as a wrong size.
    if (Bytes.size() != Nbx4AppOptionsFileSize) return Bytes.isEmpty() ? ofsReadError : ofsWrongSize;
    // A separate copy, because *this is the output of the call and cannot also serve as its
    // unchanging defaults.
    const TrecNbx4ApplicationOptions Default = *this;
    const int32_t InvalidCount = AppOptions_FromBytes(Bytes, Default, *this);
    return InvalidCount == 0 ? ofsLoaded : ofsRepaired;
}

// The status is that of the load, whether or not the rename works. AKeptAs tells the two apart: it
// stays empty when there was no damage or when the file could not be moved.
TNbx4OptionsFileStatus TrecNbx4ApplicationOptions::LoadFromFileKeepingDamaged(QString &AReason, QString &AKeptAs)
{
    AReason.clear();
    AKeptAs.clear();
    const QString FileName = GetOptionsFileName();
    const QFileInfo Info(FileName);
    const TNbx4OptionsFileStatus Status = LoadFromFile();
    switch (Status) {
    case ofsNoFile:
    case ofsLoaded:
        return Status;
    case ofsRepaired:
        AReason = QStringLiteral("文件中有的设置值无效");
        break;
    case ofsWrongSize:
        // The folder test comes first because a folder reports a size of its own, which would
        // otherwise end up in the message as a file size.
        if (Info.isDir())
            AReason = QStringLiteral("这是一个文件夹，不是文件");
        else if (Info.size() == 0)
            AReason = QStringLiteral("文件是空的");
        else
            AReason = QStringLiteral("文件大小为%1字节，应为%2字节").arg(Info.size()).arg(Nbx4AppOptionsFileSize);
        break;
    case ofsReadError:
        AReason = Info.isDir() ? QStringLiteral("这是一个文件夹，不是文件") : QStringLiteral("无法读取文件");
        break;
    }
    const QString Aside = NextDamagedCopyName(FileName);
    // LoadFromFile has closed the file by now. Renaming rather than copying also frees the path,
    // so the next save writes a new file and the damaged bytes stay intact under the other name.
    if (QDir().rename(FileName, Aside)) {
        AKeptAs = Aside;
        RemoveOldDamagedCopies(FileName);
    } else
        KeptFiles().insert(QFileInfo(FileName).absoluteFilePath());
    return Status;
}

bool AppOptionsFile_KeptUnwritten()
{
    // Both the stored name and this one are made absolute, so they match even if the state folder
    // is given as a relative path.
    return KeptFiles().contains(QFileInfo(TrecNbx4ApplicationOptions::GetOptionsFileName()).absoluteFilePath());
}

bool TrecNbx4ApplicationOptions::SaveToFile() const
{
    if (AppOptionsFile_KeptUnwritten()) return false;
    // QSaveFile writes to a temporary file and replaces the real one in commit(). If anything
    // fails before that, the previous options file is still there unchanged.
    QSaveFile File(GetOptionsFileName());
    if (!File.open(QIODevice::WriteOnly)) return false;
    const QByteArray Bytes = AppOptions_ToBytes(*this);
    if (File.write(Bytes) != Bytes.size()) {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}
