#pragma once
// Attachment symbols made from the items of the .Attachments section: the item's kind selects the
// symbol class, the item's value record becomes the symbol's record.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Symbol.Common.AttachBuffer.h"
#include "Nbx4.Symbol.Common.h"

#include <cstdint>
#include <memory>

// A new symbol of the item's kind (attached text, volta, arc, hairpin, often-used sign, extension
// glyphs, brace) from its value record, not yet updated; nullptr for a temporary voice, whose
// symbol is not made here.
std::unique_ptr<TNbx4Symbol> CreateAttachSymbolOfSectionItem(const TrecNbx4SectionItem_Attachments &AItem);

// Fills an attach-buffer item for the section item hung on the basic symbol ASourceIndex: its
// offset is the item's offset coefficients in millimetres (the document's main digit: X times its
// width, Y times its height), its symbol one of the item's kind, brought up to date (not forced;
// an exception while updating leaves the symbol as it is). False when no symbol was made.
bool CreateAttachSymbolFromSectionItem(
    TrecNbx4AttachBufferItem &AItem, int32_t ASourceIndex, const TrecNbx4SectionItem_Attachments &ASectionItem);

// The sides an attachment-kind symbol takes room on (its class's occupy set); empty for any other
// symbol.
TNbx4AttachmentsOcupyTypes AttachSymbol_GetOcupy(const TNbx4Symbol *ASymbol);
