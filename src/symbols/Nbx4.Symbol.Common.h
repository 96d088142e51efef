#pragma once
// The base of every object drawn in a score. A symbol holds the record of its kind (SymbolRec of
// the subclass, read from the score text), builds from it a list of drawing elements once per
// change, and draws them at its position on the page in its colour, highlight and hide state. The
// score buffer owns the symbols (std::unique_ptr), places them (Pos, AWCoef) and writes its layout
// results into CalcInfo.
//
// Coordinates are page millimetres; elements and bounds are relative to the symbol's origin Pos.
// Drawing is lazy: a change of style, coefficient or highlight marks the symbol (NeedUpdate), and
// Update, called before every drawing, rebuilds the elements and the two bounds caches.

#include "MyUtils.ObjectPool.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Symbol.Common.CalcInfo.h"
#include "Nbx4.Symbol.Common.Elements.h"
#include "Nbx4.Symbol.Common.VoiceInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

// The kinds of symbols. Basic symbols form the melody line of the voice (1, 2, 5, 7, 10, 18);
// attached symbols hang on basic ones (3, 4, 8, 9, 11-17, 19), among them the items of the
// .Attachments section (11-17, 19); page symbols stand freely on a page (21, 22). 6 and 20 have
// no class.
enum TNbx4SymbolType : uint8_t
{
    sbstNone,
    sbstNote,
    sbstBarline,
    sbstArc,
    sbstLyric,
    sbstAccompMarker,
    sbstKeySignature,
    sbstMeter,
    sbstArticulation,
    sbstFangZi,
    sbstText,
    sbstAttachText,
    sbstAttachFangZi,
    sbstAttachArc,
    sbstAttachDynamic,
    sbstAttachOften,
    sbstAttachExtend,
    sbstAttachBranch,
    sbstReturn,
    sbstAttachBrace,
    sbstAttachLyric,
    sbstMemo,
    sbstTitleBlock
};

class TNbx4Symbol
{
public:
    virtual ~TNbx4Symbol() = default;
    // A build makes and frees tens of thousands of symbols; they come from the object pool, which
    // keeps the symbols of one build together and reuses the blocks of the build before.
    static void *operator new(std::size_t ASize) { return ObjectPool::Allocate(ASize); }
    static void operator delete(void *P, std::size_t ASize) noexcept { ObjectPool::Free(P, ASize); }
    TNbx4Symbol(const TNbx4Symbol &) = delete;
    TNbx4Symbol &operator=(const TNbx4Symbol &) = delete;

    // ---- Kind and record
    virtual TNbx4SymbolType SymbolType() const = 0;
    // The address of the subclass's SymbolRec, a record of the kind SymbolType names.
    virtual void *SymbolRecPtr() = 0;
    // The control options of a note, barline, accompaniment marker, meter, text or return symbol;
    // nullptr for every other kind.
    PNbx4SymbolControlOptions GetControlOptionsPtr();
    const TrecNbx4SymbolControlOptions *GetControlOptionsPtr() const { return DoGetControlOptionsPtr(); }

    bool IsNote() const { return SymbolType() == sbstNote; }
    bool IsBarline() const { return SymbolType() == sbstBarline; }
    bool IsArc() const { return SymbolType() == sbstArc; }
    bool IsLyric() const { return SymbolType() == sbstLyric; }
    bool IsAccompMarker() const { return SymbolType() == sbstAccompMarker; }
    bool IsMeter() const { return SymbolType() == sbstMeter; }
    bool IsArticulation() const { return SymbolType() == sbstArticulation; }
    bool IsFangZi() const { return SymbolType() == sbstFangZi; }
    bool IsText() const { return SymbolType() == sbstText; }
    bool IsAttachText() const { return SymbolType() == sbstAttachText; }
    bool IsAttachFangZi() const { return SymbolType() == sbstAttachFangZi; }
    bool IsAttachArc() const { return SymbolType() == sbstAttachArc; }
    bool IsAttachDynamic() const { return SymbolType() == sbstAttachDynamic; }
    bool IsAttachOften() const { return SymbolType() == sbstAttachOften; }
    bool IsAttachExtend() const { return SymbolType() == sbstAttachExtend; }
    bool IsAttachBranch() const { return SymbolType() == sbstAttachBranch; }
    bool IsReturn() const { return SymbolType() == sbstReturn; }
    bool IsAttachBrace() const { return SymbolType() == sbstAttachBrace; }
    bool IsMemo() const { return SymbolType() == sbstMemo; }
    bool IsTitleBlock() const { return SymbolType() == sbstTitleBlock; }
    bool IsNoteOrBarline() const { return IsNote() || IsBarline(); }
    bool IsBasicSymbol() const;
    bool IsAttach() const;
    bool IsAttachments() const;
    bool IsPage() const { return IsMemo() || IsTitleBlock(); }

    // ---- What the record says (the kinds that know override these)
    // The record's own colour switch of a memo, title block, attached text, attached extension or
    // temporary voice; True for every other kind.
    virtual bool IsAutoColor() const { return true; }
    // A note's duration and duration marks; sdNone and False for other kinds.
    virtual TNbx4Duration GetDuration() const { return sdNone; }
    virtual bool WithRightDot() const { return false; }
    virtual bool WithRightline() const { return false; }
    virtual bool WithUnderline() const { return false; }
    // A note with something left of its digit (an accidental or grace notes).
    virtual bool WithLeftExtra() const { return false; }

    // ---- Layout results
    float GetDV() const { return CalcInfo.DV.DV; }
    bool WithLyric() const { return !CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray.empty(); }
    TGPRectF GetLyricBounds() const { return CalcInfo.AttachmentsInfo.Lyrics.Bounds.Layout; }

    // ---- Position and advance width
    TGPPointF Pos() const { return FPos; }
    void SetPos(const TGPPointF &AValue) { FPos = AValue; }
    // The advance width in digit widths.
    float AWCoef() const { return FAWCoef; }
    // A note whose right-line spacing is not locked re-derives that spacing from the new value.
    void SetAWCoef(float AValue);
    float AW() const { return DigitSize().Width * FAWCoef; }
    // Ignored while the digit has no width.
    void SetAW(float AValue);
    bool AWCoefIsLocked() const;
    // Locks the control options to the current coefficient or unlocks them; only symbols with
    // control options take it.
    void SetAWCoefIsLocked(bool AValue);
    // Multiplies the coefficient; a note scales its right-line spacing along.
    void ZoomAWCoef(float AFactor);
    float LeftWidth() const { return -CalcInfo.Bounds_Total.Layout.GetLeft(); }
    float RightWidth() const { return CalcInfo.Bounds_Total.Layout.GetRight(); }
    float NextSymbolRefPosX() const { return FPos.X + AW(); }
    float RightPos_Self() { return BoundsWithPos().GetRight(); }
    float RightPos_Total() const { return FPos.X + RightWidth(); }

    // ---- Bounds, relative to Pos unless named WithPos. The layout bounds come from the record
    // (CalcBounds), the ink bounds from the elements; both are cached by Update.
    TGPRectF BlackBox() const;
    TGPRectF BlackBoxWithPos() const;
    TGPRectF Bounds();
    TGPRectF BoundsWithPos();

    // ---- Appearance
    TGPColor Color() const { return FColor; }
    void SetColor(TGPColor AValue) { FColor = AValue; }
    bool Highlighted() const { return FHighlighted; }
    // A change marks the symbol for a rebuild; setting the current value leaves the mark alone.
    void SetHighlighted(bool AValue);
    // Basic symbols keep the level in their control options (shlNone without them); the others
    // know only hidden (shlAll) or not.
    TNbx4SymbolHideLevel HideLevel() const
    {
        // Only the basic kinds have control options, so one virtual call answers for them.
        if (const TrecNbx4SymbolControlOptions *Options = DoGetControlOptionsPtr()) return Options->HideLevel;
        return !IsBasicSymbol() && FHideForNonBasicSymbol ? shlAll : shlNone;
    }
    void SetHideLevel(TNbx4SymbolHideLevel AValue);
    bool Hided() const;

    // ---- Note style
    TrecNbx4NoteStyleIndex NoteStyleIndex() const { return FNoteStyleIndex; }
    void SetNoteStyleIndex(const TrecNbx4NoteStyleIndex &AValue);
    TNbx4NoteMainStyle MainStyle() const { return FMainStyle; }
    void SetMainStyle(TNbx4NoteMainStyle AValue);
    TNbx4NoteSubStyle SubStyle() const { return FSubStyle; }
    void SetSubStyle(TNbx4NoteSubStyle AValue);
    // The style table's record of (MainStyle, SubStyle), and its digit size. Inline: the layout
    // asks for the digit size of every symbol many times (AW).
    const TrecNbx4PureNoteStyle *PureNoteStylePtr() const
    {
        if (FMainStyle > 7 || FSubStyle > 7) [[unlikely]]
            return PureNoteStylePtr_OutOfRange();
        return &Nbx4Globals().PureNoteStyles[FMainStyle][FSubStyle];
    }
    TGPSizeF DigitSize() const { return PureNoteStylePtr()->GetDigitSize(); }
    // The application's default foreground colour; the document's default note style.
    void UpdateColorToDefault();
    void UpdateStyleToDefault();
    void UpdateColorAndStyleToDefault();

    // ---- Elements
    bool NeedUpdate() const { return FNeedUpdate; }
    void SetNeedUpdate(bool AValue) { FNeedUpdate = AValue; }
    int32_t ElementsCount() const { return int32_t(Elements().size()); }
    // A programming fault outside 0 .. ElementsCount - 1.
    const TNbx4SymbolElement &ReadElement(int32_t AIndex) const;
    void AddElement(const TNbx4SymbolElement &AElement);
    void AddElement_FillPath(const TGPGraphicsPath &APath);
    // Fill items become fill elements, stroke items solid or dashed stroke elements.
    void AddElementsFromSymbolPathes(const TNbx4SymbolPathItems &AItems);
    void GetSymbolPathes(TNbx4SymbolPathItems &AItems) const;

    // ---- Building and drawing
    // Rebuilds the elements and both bounds caches when bForce or NeedUpdate.
    void Update(bool bForce);
    // Draws the elements at Pos, scaled by (AScaleX, AScaleY) about Pos: 1 and 1 in the score,
    // other values in previews. Reads the caches that Update filled; changes nothing.
    void Draw(TGPGraphics *AGraphics, float AScaleX, float AScaleY) const;

protected:
    // The colour is the application's default foreground, everything else empty or zero.
    TNbx4Symbol();
    // Every subclass constructor copies its record into SymbolRec and then calls this: the colour
    // of a record that has one, the advance width of a basic symbol (the locked one, or for a note
    // the document's coefficient for its duration), a note's locked right-line spacing.
    void AfterAssignSymbolRec();

    // ---- What every kind provides
    // The layout bounds relative to the origin, from the record.
    virtual void CalcBounds(TGPRectF &ABounds) = 0;
    // Builds the elements from the record with AddElement and its kin.
    virtual void CreateElements() = 0;
    // Room for that many elements, for a kind that knows its count before adding them.
    void ReserveElements(int32_t ACount) { FElementList.reserve(std::size_t(ACount)); }
    // Takes a list of elements that other symbols may hold too (kept from an earlier build) in place
    // of its own, with their ink bounds as BlackBox would give them: nothing is copied. Adding an
    // element afterwards copies the list first.
    void TakeSharedElements(std::shared_ptr<const TNbx4SymbolElements> AElements, const TGPRectF &ABlackBox);
    // The elements added so far, made a list to share (the symbol keeps holding it).
    std::shared_ptr<const TNbx4SymbolElements> ShareElements();
    // Store the new style into the record.
    virtual void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) = 0;
    virtual void MainStyleChanged(TNbx4NoteMainStyle AValue) = 0;
    virtual void SubStyleChanged(TNbx4NoteSubStyle AValue) = 0;

    // ---- What some kinds provide
    virtual const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const { return nullptr; }
    // The colour a record carries (its own, or the default when it is automatic).
    virtual TGPColor RecColor() const;
    // A note copies the control options' locked right-line spacing into its main note.
    virtual void Note_CopyLockedRightLineSpacing() { }
    // A note re-derives its right-line (or right-dot) spacing from AWCoef; True when it has
    // right lines or dots, so that it must be rebuilt.
    virtual bool Note_DeriveSpacingFromAWCoef() { return false; }
    // A note scales its right-line spacing (or re-derives its right-dot spacing) by the factor.
    virtual void Note_ZoomSpacing(float AFactor) { (void)AFactor; }

private:
    // The table's lookup of an index out of its range, which raises its error.
    const TrecNbx4PureNoteStyle *PureNoteStylePtr_OutOfRange() const;
    void DrawNoteElements(TGPGraphics *AGraphics) const;
    void DrawOtherElements(TGPGraphics *AGraphics) const;

    // The elements: the symbol's own list, or a shared one when FSharedElements is set.
    const TNbx4SymbolElements &Elements() const { return FSharedElements ? *FSharedElements : FElementList; }

    // The data are ordered for the passes over every symbol of a score: right after the virtual
    // table pointer (read by every kind test) what those passes read of every symbol (advance
    // width, style, position, flags, then the layout results at the head of CalcInfo), and last the
    // members that own memory, so that freeing a symbol touches fewer cache lines.
    float FAWCoef = 0.0f;
    TNbx4NoteMainStyle FMainStyle = 0;
    TNbx4NoteSubStyle FSubStyle = nssNormal;
    TrecNbx4NoteStyleIndex FNoteStyleIndex;
    TGPPointF FPos;
    TGPColor FColor = 0xFF000000;
    bool FNeedUpdate = true;
    bool FHighlighted = false;
    bool FHideForNonBasicSymbol = false;

public:
    // ---- Set by the score buffer
    bool bWithinSymbolEditStatus = false; // being edited in place
    bool bWithinAttachBranch = false; // belongs to a temporary voice
    bool bWithinAttachBranchAndForceSubStyle = false; // ... whose sub-style is forced
    TrecNbx4SymbolCalcInfo CalcInfo;

private:
    TGPRectF FBounds; // an empty area: not computed yet
    TGPRectF FBlackBox; // an empty area: not computed yet

public:
    TrecNbx4ABCAttachmentsInfoWithinSectionVoice ABCAttachmentsInfo; // set by the score buffer

private:
    TNbx4SymbolElements FElementList;
    std::shared_ptr<const TNbx4SymbolElements> FSharedElements;
};

// Starts loading a symbol's own fields (those of TNbx4Symbol; a subclass's record lies after them)
// into the cache, for the symbol cSymbolPrefetchDistance places after AIndex in a list, if any. A
// pass over a long score's symbols that reads well apart fields of each calls it: the loads of
// the symbols ahead are then under way while it works on this one.
constexpr std::size_t cSymbolPrefetchDistance = 8;
inline void Symbols_PrefetchAhead(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, std::size_t AIndex)
{
    if (AIndex + cSymbolPrefetchDistance >= ASymbols.size()) return;
    const char *P = reinterpret_cast<const char *>(ASymbols[AIndex + cSymbolPrefetchDistance].get());
    for (std::size_t Offset = 0; Offset < sizeof(TNbx4Symbol); Offset += 64) __builtin_prefetch(P + Offset);
}
