#pragma once
// The widget that shows a picture for its state: up to five skins (Default, Active, Disable, Down, Focus), each a
// flat model drawn in 2D, and a second set of five drawn instead while the gamepad is the input in use. Its
// children are drawn over the skin. Skins come from the "Property"/"BackImage" element, else from models named after
// the load name in the default model file ("_def" or the name alone, "_sel", "_down", "_dis", "_foc"). The base of
// the button, check box, edit boxes, list box and slider. Main thread only.
//
// The widget owns every skin: a second entry for a state frees the skin it replaces, and Release, assignment and the
// destructor free them all. Copies get their own clones of the source's skins.

#include <memory>
#include <string>

#include "gui/GUIBaseObject.h"

namespace qorcore
{
class CTexture;
}

namespace qorgame
{

class CBaseStaticObject;

enum ETypeTexture : int32_t
{
    TT_DEFAULT = 0,
    TT_ACTIVE = 1,
    TT_DISABLE = 2,
    TT_DOWN = 3,
    TT_FOCUS = 4,
};

class CGUIBackground : public CGUIBaseObject
{
public:
    static constexpr int kCountSkins = 5;

    CGUIBackground();
    explicit CGUIBackground(CGUIBaseObject* parent);
    // Default construction, then the assignment.
    CGUIBackground(const CGUIBackground& other);
    // The base widget's assignment, this widget's skins freed, a clone of every source skin.
    CGUIBackground& operator=(const CGUIBackground& other);
    ~CGUIBackground() override;

protected:
    qormath::AABBox3<float> GetAABBoxPr() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;
    void UpdateTempMatrix() override;
    // The base widget's XML, then the skins (see the file comment). False, logged, for a null element
    // ("Load label property.") or when the base fails ("Init base class.").
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBaseObject::LoadProperty;
    void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent) override;
    // A skin from a "Static3D" element; a skin already in the slot is freed. False, with "Invalid name tag.", for
    // another element name; a skin whose model fails stays in the slot.
    virtual bool LoadImageW(TiXmlElement* element, std::unique_ptr<CBaseStaticObject>& slot, uint32_t flags);
    // A skin by model name from the default model file, when the file holds the name; nothing otherwise. A model
    // that fails to load leaves the slot empty.
    virtual bool LoadImageW(const std::wstring& name, std::unique_ptr<CBaseStaticObject>& slot, uint32_t flags);

public:
    using CGUIBaseObject::Load;
    bool Load(uint32_t flags) override;
    // The file's first "Background" element, through the base widget's Load with the flags unchanged. False, with
    // "No load file xml %ls.", when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The skin of the state (see Render in the source), then the children; nothing while hidden.
    bool Render() override;
    bool ReInit() override;
    bool Release(int32_t mode) override;
    // Alpha = a; children get a x max alpha, and so does every skin.
    void SetAlpha(float alpha) override;
    // The first skin's alpha (Default, Down, Active, Disable, Focus, then the gamepad set); 1 without skins.
    float GetAlpha() override;
    void SetRender2D(bool render2D) override;
    void SetAllTypeSmooth(uint32_t smooth) override;
    void SetAllTextureClamp(bool clamp) override;
    void KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move) override;
    // Type 2: the skins' boxes merged (children and trigger do not count); types 0 and 1 that rectangle in screen
    // units.
    qormath::Rect2<float> GetRectRender(int32_t coordType, int32_t mode) override;
    // The trigger's model name, else the first skin's.
    std::wstring GetFirstNameModel() override;

    // The skin of a type (gp: the gamepad set); null for an empty slot or a type outside 0 to 4.
    virtual CBaseStaticObject* GetModel(int32_t type, bool gp);
    // Puts the model into the slot (the widget owns it from then on) and gives it the widget's matrix. With
    // deleteOld the slot's skin is freed first; without, it is handed back to the caller's keeping (it must have
    // been taken with GetModel). True, also for a type outside 0 to 4, which changes nothing (and takes nothing).
    virtual bool SetModel(int32_t type, CBaseStaticObject* model, bool gp, bool deleteOld);
    // Sub-mesh 0, stage 0 of the skin's mesh; true.
    virtual bool SetTexture(int32_t type, const qorcore::CTexture& texture, bool gp);
    // Loads the file as a texture; false, with "Load texture background.", when it does not load.
    virtual bool SetTexture(int32_t type, const wchar_t* file, bool gp);
    virtual bool SetRenderSettings(int32_t type, int32_t id, bool gp);
    virtual bool SetRenderSettings(int32_t type, const wchar_t* name, bool gp);

protected:
    std::unique_ptr<CBaseStaticObject>* Slot(int32_t type, bool gp);
    // Every existing skin of both sets, in declared order.
    template <typename F> void ForEachSkin(F f)
    {
        for (auto* set : {m_pSkins, m_pGPSkins})
        {
            for (int i = 0; i < kCountSkins; ++i)
            {
                if (set[i])
                {
                    f(*set[i]);
                }
            }
        }
    }
    // The skin Render draws for the widget's state; null for none.
    CBaseStaticObject* ChooseSkin();

    std::unique_ptr<CBaseStaticObject> m_pSkins[kCountSkins];
    std::unique_ptr<CBaseStaticObject> m_pGPSkins[kCountSkins];
};

} // namespace qorgame
