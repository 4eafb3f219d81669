#pragma once
// The map's pages: one per region of the game world, each with a tab button, a list model drawn under the locations
// and a top-list model over them, four pick meshes that place the page's summary icons, and way arrows between two
// locations that show whether the way is open. The map loads it from "interface\map\mappage.xml" of the current part's
// data folder, marks every frame what each page holds and which arrow ends are reached, and draws it. A "Page" whose
// "Button" names no form child has no tab; an "AdditionalArrow" without "Set2DWay" keeps the 2D path. Models and pick
// meshes that fail to load stay null and are skipped. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIForm.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

class CMapGlobalIco;

class CMapPage : public qorgame::CGUIForm
{
public:
    // Load flags of the page models and pick meshes.
    static constexpr uint32_t kModelFlags = 0x10009;

    struct SArrow
    {
        std::unique_ptr<qorgame::CStaticObject3D> pOpen;
        // Null without "NameClose".
        std::unique_ptr<qorgame::CStaticObject3D> pClosed;
        std::wstring sStartLocation;
        std::wstring sEndLocation;
        bool bStartReached = false;
        bool bEndReached = false;
        // An arrow without a closed picture vanishes while its way is closed.
        float fClosedAlpha = 0.0f;
    };

    struct SPage
    {
        qorgame::CGUIBaseObject* pTab = nullptr;
        std::unique_ptr<qorgame::CStaticObject3D> pList;
        std::unique_ptr<qorgame::CStaticObject3D> pTopList;
        std::unique_ptr<qorgame::CTriangleObject3D> pPointActive;
        std::unique_ptr<qorgame::CTriangleObject3D> pPointActiveMark;
        std::unique_ptr<qorgame::CTriangleObject3D> pPointMorf;
        std::unique_ptr<qorgame::CTriangleObject3D> pPointCollection;
        qorgame::Vec3f vMinSize = qorgame::Vec3f(0.9f, 1.0f, 0.9f);
        qorgame::Vec3f vIconScaleAfter = qorgame::Vec3f(0.9f, 1.0f, 0.9f);
        bool bCurrent = false;
        bool bHasActive = false;
        bool bHasMorph = false;
        bool bHasCollection = false;
        bool bPlayerHere = false;
        std::vector<SArrow> vecArrows;
    };

    // Update's answers.
    static constexpr int32_t kClosed = 0;
    static constexpr int32_t kNothing = 1;
    static constexpr int32_t kPageChanged = 2;

    CMapPage();
    ~CMapPage() override;
    CMapPage(const CMapPage&) = delete;
    CMapPage& operator=(const CMapPage&) = delete;

    // kClosed when "BClose" was clicked, kPageChanged when another page's tab was (that page is now current, with
    // "I_Vkladka"), else kNothing.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    // Appends an arrow to page pageIndex (nothing for an index outside the list), even when its open model fails.
    virtual void AddArrow(const std::wstring& modelFile, const std::wstring& name, const std::wstring& nameClose,
                          bool set2DWay, int32_t pageIndex, const std::wstring& startLocation,
                          const std::wstring& endLocation, uint32_t flags);
    // Every tab enabled, every page's five flags and every arrow's two flags cleared.
    virtual void ResetPageFlags();
    // Each sets one flag of page i; nothing outside the list.
    virtual void SetPageHasMorph(int32_t index);
    virtual void SetPagePlayerHere(int32_t index);
    virtual void SetPageHasCollection(int32_t index);
    virtual void SetPageHasActive(int32_t index);
    virtual void SetPageCurrent(int32_t index);
    virtual bool IsPageCurrent(int32_t index);
    // Every arrow ending at the location (exact name) is end-reached; otherwise one starting there start-reached.
    virtual void MarkArrowEnds(const std::wstring& locationName);
    using qorgame::CGUIForm::SetAlpha;
    // The pages' alpha, then "BClose" and "LMapName" alpha2 and "TopModel" min(1, pages x alpha).
    virtual void SetAlpha(float alpha, float alpha2);
    // Tabs, lists and arrows; an arrow without a closed model and a closed end (map-level state 3) gets 0.
    virtual void SetPagesAlpha(float alpha, float alpha2);
    // Page i becomes the only current page.
    virtual void SelectPage(int32_t index);
    using qorgame::CGUIForm::Render;
    // The current pages' lists, every tab, the icons of every page (with an icon set), then "BClose", "LMapName" and
    // "TopModel"; true.
    virtual bool Render(CMapGlobalIco* icons);
    virtual void RenderTopLists();
    // The arrows of the current pages whose both ends are reached, by the map-level states of their ends.
    virtual void RenderArrows();
    using qorgame::CGUIForm::SetWorldMatrix;
    virtual void SetWorldMatrix(const qorgame::Mat4f& matrix);
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;

    // --- Members.
    std::vector<SPage> m_vecPages;
    qorgame::CGUIBaseObject* m_pBClose = nullptr;
    qorgame::CGUIBaseObject* m_pTopModel = nullptr;
    qorgame::CGUIBaseObject* m_pLMapName = nullptr;

protected:
    // The form with flags | 8, its three children, then the pages of its "Component" element; true without one.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using qorgame::CGUIForm::LoadProperty;

private:
    SPage* PageAt(int32_t index);
};
