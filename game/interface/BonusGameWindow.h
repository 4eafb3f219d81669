#pragma once
// The bonus-game progress window: a small plain form of the in-game panel in the bonus game parts that shows how far
// the player has come with the collections, one icon and "held/needed" count per collection, and the morphing
// objects' count beside two icons that slowly cross-fade into each other. The panel makes, loads, shows and drives
// it; the side notices refresh its counts when they show. The form names its pieces under "Component" /
// "BonusParts": "Collection" elements ("NameICO", "NameLabel") and one "Morfing" ("NameICO", "NameICO2",
// "NameLabel"). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "shell/GamePanelCompanions.h"

namespace qorgame
{

class CGUILabel;

// One collection's icon and count label: children of the form, not owned.
struct SBonusPart
{
    CGUIBaseObject* icon = nullptr;
    CGUILabel* label = nullptr;
};

class CBonusGameWindow : public CGamePanelBonusGame
{
public:
    // Seconds of each half of the morph cross-fade.
    static constexpr float kMorphSeconds = 3.0f;

    CBonusGameWindow();
    ~CBonusGameWindow() override;

    // Hidden: nothing. Otherwise the background (drawn in 3D), the collections' icons and labels, the morph icons
    // and the morph label. True.
    bool Render() override;
    // The morph cross-fade while visible; always 0.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // The background and every piece keep their distance to the top-right corner of the screen. True.
    bool ReInitChangeFov() override;
    void ReLoadTexts() override;
    // The form's release; the pieces, children of the form, are forgotten with it.
    bool Release(int32_t mode) override;

    // Forgets the collections and the background.
    virtual void ResetParts();
    // Visible with fresh counts, the cross-fade from its start and the layout for the screen. True.
    virtual bool ShowWindow();
    virtual bool HideWindow();
    // Writes the counts from the current profile into the labels that exist.
    virtual void UpdateCounts();

    // The panel's calls: its reset in the bonus parts shows the window; the notices' refresh.
    void Reset() override { ShowWindow(); }
    void RefreshCounters() override { UpdateCounts(); }

    const std::vector<SBonusPart>& GetParts() const { return m_parts; }
    CGUIBaseObject* GetMorphIcon() const { return m_morphIcon; }
    CGUIBaseObject* GetMorphIcon2() const { return m_morphIcon2; }
    CGUILabel* GetMorphLabel() const { return m_morphLabel; }
    CGUIBaseObject* GetWindowBackground() const { return m_windowBackground; }
    float GetMorphTimer() const { return m_morphTimer; }

protected:
    // The form, the background "Window", the pieces, then hidden and laid out for the screen; the form's result.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGamePanelBonusGame::LoadProperty;

    std::vector<SBonusPart> m_parts;
    CGUIBaseObject* m_morphIcon = nullptr;
    CGUIBaseObject* m_morphIcon2 = nullptr;
    CGUILabel* m_morphLabel = nullptr;
    float m_morphTimer = 0.0f;
    CGUIBaseObject* m_windowBackground = nullptr;

private:
    void ReadParts(TiXmlElement* form);
};

// The maker the program installs for the panel.
std::shared_ptr<CGamePanelBonusGame> MakeBonusGameWindow();

} // namespace qorgame
