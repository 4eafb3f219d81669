#pragma once
// The clipboard over the system clipboard: every paste takes the system clipboard's text, so a text stored with
// SetText lasts only until the next GetData.

#include "input/BaseClipboard.h"

namespace qorcore
{

class CClipboardWinClassic : public CBaseClipboard
{
public:
    void GetData(CDataClipboard& data) override;
};

CBaseClipboard* CGlobalClipboardGetInstance();
CClipboardWinClassic* CGlobalClipboardGetInstance2();
void GlobalClipboardDestroy();

} // namespace qorcore
