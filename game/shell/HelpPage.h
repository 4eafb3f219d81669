#pragma once
// The map's help legend: a small form whose "HelpOpen" button is always drawn and whose table, while the map keeps
// the legend open, explains each icon with a caption and a sample drawn by the map's icon set. The map loads it from
// "interface\map\maphelptable.xml" of the current part's data folder and decides when it is open. Missing children
// are skipped. Main thread only.

#include <cstdint>

#include "gui/GUIForm.h"

class CMapGlobalIco;

class CHelpPage : public qorgame::CGUIForm
{
public:
    // What UpdateButtons answers on any frame without a click.
    static constexpr int32_t kNoClick = static_cast<int32_t>(0x80004005u);

    CHelpPage();
    ~CHelpPage() override;
    CHelpPage(const CHelpPage&) = delete;
    CHelpPage& operator=(const CHelpPage&) = delete;

    // The "HelpOpen" button while closed, "HelpClose" while open: 0 on the frame it is clicked (with its sound and
    // its state cleared), else kNoClick.
    virtual int32_t UpdateButtons(float seconds, qorgame::CMouseCursor* cursor, bool isOpen);
    // The captions, both buttons and the plate take the first value; the second is not read.
    virtual void SetTableAlpha(float alpha, float alpha2);
    // "HelpOpen" only.
    bool Render() override;
    // The plate, the close button, the captions (the morph caption in game parts 0 and 3 only) and, with an icon
    // set, a sample of each icon at its place.
    virtual void RenderTable(CMapGlobalIco* icons);
    bool UnLoad(uint32_t flags) override;
    bool Release(int32_t mode) override;

    // --- The children of the form (not owned).
    qorgame::CGUIBaseObject* m_pHelpOpen = nullptr;
    qorgame::CGUIBaseObject* m_pHelpClose = nullptr;
    qorgame::CGUIBaseObject* m_pBottom = nullptr;
    qorgame::CGUIBaseObject* m_pBottomShadow = nullptr;
    qorgame::CGUIBaseObject* m_pLActive = nullptr;
    qorgame::CGUIBaseObject* m_pLCurrent = nullptr;
    qorgame::CGUIBaseObject* m_pLMorf = nullptr;
    qorgame::CGUIBaseObject* m_pLCollection = nullptr;
    qorgame::CGUIBaseObject* m_pPointActive = nullptr;
    qorgame::CGUIBaseObject* m_pPointCurrent = nullptr;
    qorgame::CGUIBaseObject* m_pPointMorf = nullptr;
    qorgame::CGUIBaseObject* m_pPointCollection = nullptr;

protected:
    // The form with flags | 8, then the children; the form's result.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using qorgame::CGUIForm::LoadProperty;
};
