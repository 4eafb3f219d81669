#include "input/ClipboardWinClassic.h"

#include <string>

#include "core/TextConvert.h"
#include "input/InputPlatform.h"

namespace qorcore
{

void CClipboardWinClassic::GetData(CDataClipboard& data)
{
    Clear();
    std::string text;
    if (qorplatform::GetInputPlatform()->GetClipboardText(text))
    {
        SetText(Utf8ToWideString(text).c_str());
    }
    CBaseClipboard::GetData(data);
}

namespace
{
CClipboardWinClassic* g_pClipboard = nullptr;
}

CBaseClipboard* CGlobalClipboardGetInstance()
{
    return CGlobalClipboardGetInstance2();
}

CClipboardWinClassic* CGlobalClipboardGetInstance2()
{
    if (g_pClipboard == nullptr)
    {
        g_pClipboard = new CClipboardWinClassic();
    }
    return g_pClipboard;
}

void GlobalClipboardDestroy()
{
    delete g_pClipboard;
    g_pClipboard = nullptr;
}

} // namespace qorcore
