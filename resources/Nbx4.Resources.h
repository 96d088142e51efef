#pragma once

// Registers the resources compiled into the numbrix-resources library, among them the core music font
// ":/CoreTTF" and the operating manual ":/OperatingInstruction". Resources of a static library are not
// registered on their own: call this before the first resource path is opened. Further calls do nothing.
void Nbx4_InitResources();
