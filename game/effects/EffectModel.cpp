#include "effects/EffectModel.h"

#include "factory/QORFactory.h"
#include "objects/ObjectModelLoad.h"
#include "xml/XmlAccess.h"

#include <cmath>

std::unique_ptr<qorgame::CStaticObject3D> LoadEffectModel(TiXmlElement* element, const std::wstring& defaultFile,
                                                          uint32_t flags)
{
    if (element == nullptr)
    {
        return nullptr;
    }
    const qorgame::SModelAttributes attributes = qorgame::ReadModelAttributes(element);
    if (attributes.nameModel.empty() && attributes.numberModel < 0)
    {
        return nullptr;
    }
    const std::wstring& file = attributes.fileName.empty() ? defaultFile : attributes.fileName;
    auto model = std::make_unique<qorgame::CStaticObject3D>();
    const uint32_t modelFlags = flags | qorgame::kLoadPlacementFromModel;
    const bool loaded = attributes.nameModel.empty()
                            ? model->LoadModel(file.c_str(), attributes.numberModel, modelFlags)
                            : model->LoadModel(file.c_str(), attributes.nameModel.c_str(), modelFlags);
    if (!loaded)
    {
        return nullptr;
    }
    qorgame::LoadElementPosition(*model, element);
    model->SavePos();
    return model;
}

std::unique_ptr<qorgame::CStaticObject3D> CopyEffectModel(const qorgame::CStaticObject3D* model)
{
    return std::unique_ptr<qorgame::CStaticObject3D>(qorgame::QORFactory::GetInst()->Clone(model));
}

void AppendEffectModelNames(qorgame::CBaseObject* model, std::vector<std::wstring>& list)
{
    if (model == nullptr)
    {
        return;
    }
    const uint32_t count = model->GetCountModels();
    for (uint32_t i = 0; i < count; ++i)
    {
        wchar_t name[256];
        if (model->GetNameModel(i, name, 256) > 0)
        {
            list.emplace_back(name);
        }
    }
}

void ReadEffectFloat(const TiXmlElement* element, const char* name, float& value)
{
    float read = 0.0f;
    if (element != nullptr && QueryFloatAttributeUpper(element, name, &read) == TIXML_SUCCESS && std::isfinite(read))
    {
        value = read;
    }
}

void ReadEffectInt(const TiXmlElement* element, const char* name, int32_t& value)
{
    int read = 0;
    if (element != nullptr && QueryIntAttributeUpper(element, name, &read) == TIXML_SUCCESS)
    {
        value = read;
    }
}

void ReadEffectBool(const TiXmlElement* element, const char* name, bool& value)
{
    bool read = false;
    if (element != nullptr && QueryBoolAttributeUpper(element, name, &read) == TIXML_SUCCESS)
    {
        value = read;
    }
}

void CEffectCarry::Start(qorgame::CBaseGeometryObject& effect)
{
    m_vLast = effect.GetPosition3D();
    m_bOn = true;
}

void CEffectCarry::Place(qorgame::CBaseGeometryObject& effect, const qorgame::CStaticObject3D* model)
{
    m_bOn = false;
    if (model != nullptr)
    {
        effect.SetPosition3D(const_cast<qorgame::CStaticObject3D*>(model)->GetPosition3D());
    }
    Start(effect);
}

qorgame::Vec3f CEffectCarry::Moved(qorgame::CBaseGeometryObject& effect)
{
    if (!m_bOn)
    {
        return qorgame::Vec3f();
    }
    const qorgame::Vec3f now = effect.GetPosition3D();
    const qorgame::Vec3f moved(now.x - m_vLast.x, now.y - m_vLast.y, now.z - m_vLast.z);
    m_vLast = now;
    return moved;
}

void CEffectCarry::Carry(qorgame::CBaseGeometryObject& effect, qorgame::CBaseGeometryObject* model,
                         const qorgame::Vec3f& moved)
{
    if (model == nullptr)
    {
        return;
    }
    if (moved.x != 0.0f || moved.y != 0.0f || moved.z != 0.0f)
    {
        model->AddPosition3D(moved);
    }
    model->SetWorldMatrix3D(effect.GetWorldMatrix3D());
}
