#pragma once
// What the map's tests share, on top of the diary's fixture (data files below the recording render system's root,
// a logic for the paths and the game part, the recording scene logic with its panel, sounds and input): the map's
// model and pick files written with the mesh writer, its four XML files written by the test, a loaded map, and a
// widget whose click and drawing the test sees.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/diary/DiaryFixture.h"
#include "shell/HelpPage.h"
#include "shell/Map.h"
#include "shell/MapGlobalIco.h"
#include "shell/MapPage.h"
#include "support/PointModel.h"

namespace maptest
{

// A widget whose click the test sets; updates, state clears and drawings are counted.
class CMapWidget : public qorgame::CGUIBaseObject
{
public:
    explicit CMapWidget(const wchar_t* name = L"w") { SetName(name); }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    uint32_t GetEvent() override { return clicked ? 0x10u : 0u; }
    void ClearState() override { clicked = false; }
    bool Render() override
    {
        ++renders;
        return true;
    }
    bool clicked = false;
    int updates = 0;
    int renders = 0;
};

// A static model that counts its drawings, put in place of a loaded one.
class CCountingStatic : public qorgame::CStaticObject3D
{
public:
    bool Render() override
    {
        ++renders;
        return true;
    }
    int renders = 0;
};

class MapTest : public diarytest::DiaryTest
{
protected:
    // The bonus parts take the "_ce" files.
    std::string MeshFile(const char* extension) const
    {
        const int32_t part = qorgame::GetCurrentPlayer().CurrentEpisode;
        const bool bonus = part == 1 || part == 4;
        return std::string(bonus ? "projectmap_ce." : "projectmap.") + extension;
    }
    // The model file: the go-back model, the plate, both markers and the named models; the pick file: a triangle
    // at (x, 0, 0) for the i-th of the named triangles (x = 10 i).
    void WriteMeshes(const std::vector<std::string>& models, const std::vector<std::string>& triangles = {})
    {
        std::vector<qormeshwriter::SModelDesc> descs;
        for (const char* name : {"po_mapback", "s_backnameright", "s_backnameleft", "s_backnamerightalpha",
                                 "s_backnameleftalpha", "s_backnamecentre", "s_locationaction", "s_locationopen"})
        {
            descs.push_back(objtest::OneTriangleModel(name));
        }
        for (const std::string& name : models)
        {
            descs.push_back(objtest::OneTriangleModel(name));
        }
        WriteMesh(MeshFile("qorm"), qormeshwriter::EMeshFormat::Model, descs);
        std::vector<qormeshwriter::SModelDesc> picks{
            qortest::PointModel("unused_t", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2})};
        float x = 0.0f;
        for (const std::string& name : triangles)
        {
            picks.push_back(qortest::PointModel(name, {{x, 0, 0}, {x + 1, 0, 0}, {x, 0, 1}}, {0, 1, 2}));
            x += 10.0f;
        }
        WriteMesh(MeshFile("qort"), qormeshwriter::EMeshFormat::Triangles, picks);
    }
    // The map form with its settings and levels; the three companion files with what the test gives.
    void WriteMapFiles(const std::string& inner, const std::string& anim = "<Objects/>",
                       const std::string& help = "<Form Name=\"help\"/>",
                       const std::string& page = "<Form Name=\"page\"/>")
    {
        WritePart("interface/map/map.xml", "<Form Name=\"map\">" + inner + "</Form>");
        WritePart("interface/map/map_anim.xml", anim);
        WritePart("interface/map/maphelptable.xml", help);
        WritePart("interface/map/mappage.xml", page);
    }
    bool LoadMap(CMap& map)
    {
        std::wstring path;
        logic->GetResourcePath(path, 0, L"interface\\map\\map.xml", 2, false);
        return map.Load(path.c_str(), CMap::kLoadFlags);
    }
    // The links of a location as "name:kind:object" joined with ' ', a target-less link marked '?'.
    static std::string Links(const SMapLocation& location)
    {
        std::string out;
        for (const SMapLink& link : location.m_vecLinks)
        {
            out += (out.empty() ? "" : " ") + guitest::Narrow(link.m_sName) + ":" + guitest::Narrow(link.m_sKind) +
                   ":" + guitest::Narrow(link.m_sLinkObject) + (link.m_pTarget == nullptr ? "?" : "");
        }
        return out;
    }
    static std::string Name(const SMapLocation* location)
    {
        return location != nullptr ? guitest::Narrow(location->m_sName) : "-";
    }
};

} // namespace maptest
