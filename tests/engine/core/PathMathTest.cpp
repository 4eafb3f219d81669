#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/PathHelpers.h"
#include "core/QorMath.h"
#include "core/Random.h"

using namespace qorcore;

TEST(PathHelpers, JoinPathTable)
{
    struct Case
    {
        const wchar_t* first;
        const wchar_t* second;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"data\\", L"log.html", L"data\\log.html"},
        {L"data/", L"log.html", L"data\\log.html"},
        {L"data", L"log.html", L"data\\log.html"},
        {L"", L"name/", L"name"},
        {L"folder\\/", L"", L"folder"},
        {L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(JoinPath(c.first, c.second), c.expected) << c.first << " + " << c.second;
    }
    std::wstring trimmed = L"a\\b//\\";
    TrimPathSeparators(trimmed);
    EXPECT_EQ(trimmed, L"a\\b");
}

TEST(PathHelpers, IsAbsolutePathTable)
{
    struct Case
    {
        const wchar_t* path;
        bool absolute;
    };
    const Case cases[] = {
        {L"c:", true},
        {L"C:\\Games\\x", true},
        {L"http2:rest", true},
        {L"\\\\server\\share", true},
        {L"//server", true},
        // On this system a path from the root of the file tree is absolute.
        {L"/home/player", true},
        {L"\\data", true},
        {L"data\\file.xml", false},
        {L"1:", false},
        {L"", false},
        {nullptr, false},
        {L".:", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << (c.path ? c.path : L"(null)");
    }
}

TEST(PathHelpers, GetFileExtensionTable)
{
    struct Case
    {
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"tex\\wall.tga", L".tga"},
        {L"folder.v2\\readme", L".v2\\readme"},
        {L"noext", L""},
        {L".hidden", L".hidden"},
    };
    for (Case c : cases)
    {
        EXPECT_EQ(GetFileExtension(c.text), c.expected);
    }
}

TEST(Matrix, DefaultIsZeroAndIdentityIsNeutral)
{
    qormath::Mat4<float> zero;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(zero.Data()[i], 0.0f);
    }
    qormath::Mat4<float> a;
    for (int i = 0; i < 16; ++i)
    {
        a.Data()[i] = float(i * 3 - 7);
    }
    qormath::Mat4<float> id;
    id.Identity();
    qormath::Mat4<float> left = id * a;
    qormath::Mat4<float> right = a * id;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(left.Data()[i], a.Data()[i]);
        EXPECT_EQ(right.Data()[i], a.Data()[i]);
    }
    // A x B applies A first: a translation followed by a scale scales the translation.
    qormath::Mat4<float> t, s;
    t.Identity();
    t.m[3][0] = 5.0f;
    s.Identity();
    s.m[0][0] = 2.0f;
    EXPECT_EQ((t * s).m[3][0], 10.0f);
}

TEST(Matrix, LookAtDefaultView)
{
    qormath::Mat4<float> view;
    qormath::Vec3<float> eye(0, 1010, 0), dir(0, -1, 0), up(0, 0, 1);
    qormath::MatrixLookAtLH(&view, &eye, &dir, &up);
    const float expected[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 1010, 1}};
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_FLOAT_EQ(view.m[r][c] + 0.0f, expected[r][c]) << r << "," << c;
        }
    }
}

TEST(Random, FifteenBitRangeAndRepeatableSequence)
{
    SeedRand(12345);
    int first[8];
    int maxSeen = 0;
    for (int& v : first)
    {
        v = Rand();
    }
    for (int i = 0; i < 20000; ++i)
    {
        int v = Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandMax);
        maxSeen = std::max(maxSeen, v);
    }
    EXPECT_GT(maxSeen, 32000);
    SeedRand(12345);
    for (int v : first)
    {
        EXPECT_EQ(Rand(), v);
    }
    // The classic linear congruential step from seed 1.
    SeedRand(1);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
}

TEST(Color, MaterialDefaultsToZeroAndArgbUnpacks)
{
    SColorMaterial m;
    EXPECT_EQ(m.diffuse.r + m.ambient.g + m.specular.b + m.emissive.a + m.power, 0.0f);
    SRGBColor c(0x80FF0000u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6);
}
