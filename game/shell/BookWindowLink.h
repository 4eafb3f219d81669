#pragma once
// The book window as the diary sees it. The book belongs to the menus and windows above the shell, which install its
// maker from the program's start-up; the diary owns the one it makes and hands it to the main-menu book scene.
// Without a maker the diary gets CBookWindowStandIn: it loads its file as a plain form (so a missing or broken book
// file still fails the diary's load), stays in view mode 0 and draws nothing. Main thread only.

#include <cstdint>
#include <memory>

#include "gui/GUIForm.h"
#include "objects/GeometryMath.h"

class CSceneEpisodeLink;

class CBookWindowLink
{
public:
    virtual ~CBookWindowLink() = default;
    // The book's form file; false when it does not load.
    virtual bool Load(const wchar_t* file, uint32_t flags) = 0;
    // The book's frame; the diary does not use the answer.
    virtual int32_t Update(float seconds, qorgame::CMouseCursor* cursor) = 0;
    // One step while the diary fades in or out; true on the step that ends the book's own fade.
    virtual bool UpdateFade(float seconds) = 0;
    // The diary opened for the episode (not owned); the book starts without showing.
    virtual void OnDiaryOpened(CSceneEpisodeLink* episode) = 0;
    // The diary closes.
    virtual void RequestClose() = 0;
    // The two drawing layers: the upper one is drawn first, under the diary's controls.
    virtual void RenderUpper() = 0;
    virtual void RenderBook() = 0;
    virtual void SetWorldMatrix(const qorgame::Mat4f& world) = 0;
    virtual void ReLoadTexts() = 0;
    virtual bool ReInit() = 0;
    virtual bool ReInitChangeFov() = 0;
    // Clears the book's pending flag.
    virtual void ResetPending() = 0;
    // 0 not shown, 1 a closed cover the player may click, 2 opening, 3 open, 4 closing; in 2 to 4 it takes all input.
    virtual int32_t GetViewMode() = 0;
};

// A new book window, not loaded.
using BookWindowMaker = std::shared_ptr<CBookWindowLink> (*)();

// Installs the maker (null goes back to the stand-in).
void SetBookWindowMaker(BookWindowMaker maker);
// A new book window from the installed maker, else a stand-in; a maker that answers empty also gives a stand-in.
std::shared_ptr<CBookWindowLink> MakeBookWindow();

class CBookWindowStandIn : public CBookWindowLink
{
public:
    bool Load(const wchar_t* file, uint32_t flags) override { return m_form.Load(file, flags); }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override { return 0; }
    bool UpdateFade(float seconds) override { return false; }
    void OnDiaryOpened(CSceneEpisodeLink* episode) override {}
    void RequestClose() override {}
    void RenderUpper() override {}
    void RenderBook() override {}
    void SetWorldMatrix(const qorgame::Mat4f& world) override {}
    void ReLoadTexts() override {}
    bool ReInit() override { return true; }
    bool ReInitChangeFov() override { return true; }
    void ResetPending() override {}
    int32_t GetViewMode() override { return 0; }

private:
    qorgame::CGUIForm m_form;
};
