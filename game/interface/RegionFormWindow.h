#pragma once
// The logic's region forms and the level's region window are windows on the animated base. The link's calls have
// other return types than the widget's, so the link holds its window instead of being one: the appear state is
// `Show`, the window alpha (alpha, shadow alpha) is `SetAlphaWithDim`. Installed as the logic's region-form creator
// by the program. Main thread only.

#include <memory>
#include <string>

#include "interface/BaseWindowAnimation.h"
#include "play/PlayLinks.h"

namespace qorgame
{

class CRegionFormWindow : public CLogicRegionFormLink
{
public:
    CRegionFormWindow();
    ~CRegionFormWindow() override;
    CRegionFormWindow(const CRegionFormWindow&) = delete;
    CRegionFormWindow& operator=(const CRegionFormWindow&) = delete;

    bool LoadForm(const std::wstring& file, uint32_t flags) override;
    bool ReInit() override;
    bool ReInitChangeFov() override;
    void SetAppearState(int32_t state) override;
    void SetWindowAlpha(float alpha, float shadowAlpha) override;
    void SetWorldMatrix(const Mat4f& world) override;
    void Update(float seconds, CMouseCursor* cursor) override;
    void Render() override;
    void Release(int32_t mode) override;
    void ReLoadTexts() override;
    CGUIBaseObject* GetChild(const wchar_t* name) override;
    // The first skin of a background child of that name; null otherwise.
    CStaticObject3D* GetChildModel(const wchar_t* name) override;

    CBaseWindowAnimation& GetWindow() { return *m_window; }

private:
    std::unique_ptr<CBaseWindowAnimation> m_window;
};

// The logic's region-form creator: a new, unloaded region form on the animated base.
std::unique_ptr<CLogicRegionFormLink> MakeRegionFormWindow();

} // namespace qorgame
