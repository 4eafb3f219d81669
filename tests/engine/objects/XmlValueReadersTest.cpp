// The small XML value readers: rectangles from corners or from a corner and a size, vectors, event sound names.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>

#include "objects/XmlValueReaders.h"

using namespace qorgame;

namespace
{

TiXmlElement Parse(TiXmlDocument& doc, const char* text)
{
    doc.Parse(text);
    EXPECT_FALSE(doc.Error()) << text;
    return *doc.RootElement();
}

TEST(XmlValueReaders, RectanglesFromCornersOrCornerAndSize)
{
    const struct Case
    {
        const char* xml;
        float left, top, right, bottom, width, height;
    } cases[] = {
        // Corners win over x, y, w, h; missing corners are 0.
        {"<Rect left='1' top='8' right='5' bottom='2' x='100' y='100' w='9' h='9'/>", 1, 8, 5, 2, 4, 6},
        {"<Rect LEFT='-3' Right='3'/>", -3, 0, 3, 0, 6, 0},
        // Corner and size: top is the larger z, so the bottom lies below it.
        {"<Rect x='10' y='20' w='30' h='40'/>", 10, 20, 40, -20, 30, 40},
        // Without a size the far edges stay 0.
        {"<Rect x='10' y='20'/>", 10, 20, 0, 0, 10, 20},
        {"<Rect X='2' Y='1' W='0.5'/>", 2, 1, 2.5f, 0, 0.5f, 1},
        // Text that is no number reads 0.
        {"<Rect x='abc' y='1' h='2'/>", 0, 1, 0, -1, 0, 2},
        {"<Rect/>", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument doc;
        TiXmlElement element = Parse(doc, c.xml);
        const qormath::Rect2<float> r = LoadRect2(&element);
        EXPECT_FLOAT_EQ(r.left, c.left) << c.xml;
        EXPECT_FLOAT_EQ(r.top, c.top) << c.xml;
        EXPECT_FLOAT_EQ(r.right, c.right) << c.xml;
        EXPECT_FLOAT_EQ(r.bottom, c.bottom) << c.xml;
        EXPECT_FLOAT_EQ(r.width, c.width) << c.xml;
        EXPECT_FLOAT_EQ(r.height, c.height) << c.xml;
        EXPECT_FLOAT_EQ(r.factor1, 1.0f) << c.xml;
        EXPECT_FLOAT_EQ(r.factor2, 1.0f) << c.xml;
        EXPECT_FLOAT_EQ(r.depth, 0.0f) << c.xml;
    }
    const qormath::Rect2<float> none = LoadRect2(nullptr);
    EXPECT_EQ(none.width, 0.0f);
    EXPECT_EQ(none.factor1, 1.0f);
}

TEST(XmlValueReaders, VectorsAndSoundNames)
{
    TiXmlDocument doc;
    TiXmlElement v = Parse(doc, "<Position3D Y='2.5'/>");
    const qormath::Vec3<float> only = LoadVec3(&v);
    EXPECT_EQ(only.x, 0.0f);
    EXPECT_EQ(only.y, 2.5f);
    EXPECT_EQ(only.z, 0.0f);
    const qormath::Vec3<float> none = LoadVec3(nullptr);
    EXPECT_EQ(none.x + none.y + none.z, 0.0f);

    TiXmlDocument sounds;
    TiXmlElement element =
        Parse(sounds, "<Sounds><click Name='snd_click'/><Up/><DbClick Name='first'/><DbClick Name='second'/></Sounds>");
    const struct Case
    {
        const wchar_t* tag;
        std::wstring expected;
    } cases[] = {
        {L"Click", L"snd_click"}, // child name in any letter case
        {L"Up", L""},             // a child without "Name" empties the sound
        {L"DbClick", L"first"},   // the first child of the name counts
        {L"Missing", L"kept"},    // a missing child leaves the sound as it was
    };
    for (const Case& c : cases)
    {
        std::wstring target = L"kept";
        LoadEventSoundName(&element, c.tag, target);
        EXPECT_EQ(target, c.expected) << c.expected.size();
    }
}

} // namespace
