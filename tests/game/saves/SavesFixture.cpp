#include "SavesFixture.h"

#include "files/FieldStream.h"

namespace qortest
{

using namespace qorgame;

SBaseSaveInfo SampleBaseSaveInfo()
{
    SBaseSaveInfo info;
    info.SetVisible(L"door", nullptr, true);
    info.SetState(L"door", nullptr, 5);
    info.SetInt(L"door", nullptr, -7);
    info.SetFloat(L"door", nullptr, 0.5f);
    info.SetPosition(L"door", nullptr, qormath::Vec3<float>(1.0f, 2.0f, 3.0f));
    info.SetTopRender(L"door", nullptr, 2);
    info.AddListItem(L"door", nullptr, 5);
    info.AddListItem(L"door", nullptr, -1);
    info.SetActive(nullptr, L"lamp\U0001F600", false);
    return info;
}

SBackSaveInfo SampleBackSaveInfo()
{
    SBackSaveInfo info;
    info.SceneValues = SampleBaseSaveInfo();
    info.SetUpdateInRegion(L"z_box", L"lid", nullptr, true);
    info.SetRender2DInRegion(L"z_box", L"key", nullptr, true);
    info.HasValueInRegion(L"z_empty", L"none", nullptr);
    return info;
}

std::vector<uint8_t> BaseSaveInfoBytes(const SBaseSaveInfo& info)
{
    qorfile::CFieldWriter writer;
    info.Write(writer);
    return writer.Bytes();
}

std::vector<uint8_t> BackSaveInfoBytes(const SBackSaveInfo& info)
{
    qorfile::CFieldWriter writer;
    WriteBackSaveInfo(info, writer);
    return writer.Bytes();
}

} // namespace qortest
