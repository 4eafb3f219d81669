#include "render/ConstantBufferNames.h"

namespace qorcore
{

int32_t GetIndexConstantBufferForName(const std::wstring& name)
{
    static const wchar_t* const kNames[] = {
        L"MulWorldProjView", L"MatrixWorldProjView",    L"MatrixWorld",    L"MaterialGlobal",
        L"MaterialLight",    L"MaterialLightAndGlobal", L"LightDirection", L"Helpers"};
    for (int32_t i = 0; i < 8; ++i)
    {
        if (name == kNames[i])
        {
            return i + 1;
        }
    }
    for (int32_t i = 1; i <= 8; ++i)
    {
        if (name == L"TransformTexture" + std::to_wstring(i))
        {
            return 19 + i;
        }
    }
    return -1;
}

} // namespace qorcore
