// Back 21's camera flight as a plain model: a table over path lengths (the travel's end and duration, the zoom's
// hold and return, the end with the identity), the translation of the interpolated point, the arrival frame on the
// last point, and paths too short to travel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/CameraFlight.h"

namespace
{

using Vec = qormath::Vec3<float>;
using Mat = qormath::Mat4<float>;
constexpr float kDt = 1.0f / 60.0f;

struct SFlightFrame
{
    float time = 0.0f;
    float zoom = 0.0f;
    float position = 0.0f;
    bool travelling = false;
    bool ended = false;
    Mat matrix;
};

std::vector<Vec> LinePath(int count)
{
    std::vector<Vec> points;
    for (int i = 0; i < count; ++i)
    {
        points.emplace_back(10.0f * static_cast<float>(i), 0.0f, -4.0f * static_cast<float>(i) + 7.0f);
    }
    return points;
}

// The flight started over `points` and stepped in frames of kDt until it ends (at most 20 s); every frame's record.
std::vector<SFlightFrame> Fly(CCameraFlight& flight, const std::vector<Vec>& points)
{
    flight.Init();
    flight.SetPath(points);
    flight.Start();
    std::vector<SFlightFrame> frames;
    Mat matrix;
    matrix.Identity();
    float time = 0.0f;
    for (int i = 0; i < 1200 && flight.IsRunning(); ++i)
    {
        time += kDt;
        SFlightFrame frame;
        frame.time = time;
        EXPECT_TRUE(flight.Step(kDt, matrix, frame.ended));
        frame.zoom = flight.GetZoom();
        frame.position = flight.GetPathPosition();
        frame.travelling = flight.IsTravelling();
        frame.matrix = matrix;
        frames.push_back(frame);
    }
    return frames;
}

bool IsIdentity(const Mat& m)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            if (m.m[i][j] != (i == j ? 1.0f : 0.0f))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(CameraFlightRules, TimelineOverPathLengths)
{
    struct Case
    {
        int points;
        // When the travel arrives (0: no travel), when the zoom starts back, when the flight ends.
        float arrival, zoomBack, end;
    };
    const float travel = 1.0f / CCameraFlight::kPathSpeed; // 4.76 s
    const float zoom = 1.0f / CCameraFlight::kZoomSpeed;   // 1.25 s
    const Case cases[] = {
        // Seventy points: the zoom holds until the travel passes point 62.5 of 69, then returns in 1.25 s.
        {70, travel, travel * 62.5f / 69.0f, travel * 62.5f / 69.0f + zoom},
        // Two points never pass 62.5: the zoom holds until the travel stops.
        {2, travel, travel, travel + zoom},
        // No way to travel: the zoom goes in at twice its rate and comes straight back.
        {1, 0.0f, zoom / 2.0f, zoom / 2.0f + zoom},
        {0, 0.0f, zoom / 2.0f, zoom / 2.0f + zoom},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.points << " points");
        CCameraFlight flight;
        const std::vector<SFlightFrame> frames = Fly(flight, LinePath(c.points));
        ASSERT_FALSE(frames.empty());
        EXPECT_FLOAT_EQ(flight.GetPathEnd(), static_cast<float>(c.points) - 1.0f);
        EXPECT_FALSE(flight.IsRunning());

        float arrival = 0.0f;
        float zoomBack = 0.0f;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            const SFlightFrame& f = frames[i];
            if (i > 0 && frames[i - 1].travelling && !f.travelling)
            {
                arrival = f.time;
                EXPECT_FLOAT_EQ(f.position, static_cast<float>(c.points) - 1.0f) << "the travel ends on n - 1";
            }
            if (zoomBack == 0.0f && i > 0 && f.zoom < frames[i - 1].zoom)
            {
                zoomBack = f.time;
            }
            // Until the zoom starts back it only rises or holds at 1.65.
            if (zoomBack == 0.0f && f.zoom >= CCameraFlight::kZoomEnd)
            {
                EXPECT_FLOAT_EQ(f.zoom, CCameraFlight::kZoomEnd);
            }
        }
        if (c.arrival > 0.0f)
        {
            EXPECT_GE(arrival, c.arrival - kDt / 2);
            EXPECT_LE(arrival, c.arrival + 1.5f * kDt);
        }
        else
        {
            EXPECT_EQ(arrival, 0.0f);
        }
        // The zoom's first step back is the frame after it is released.
        EXPECT_GE(zoomBack, c.zoomBack - kDt / 2);
        EXPECT_LE(zoomBack, c.zoomBack + 2.5f * kDt);
        EXPECT_GE(frames.back().time, c.end - kDt);
        EXPECT_LE(frames.back().time, c.end + 3.5f * kDt);

        // Only the last frame ends the flight, with the identity; no frame before it has the identity's zoom of 1
        // at rest with a translation.
        for (size_t i = 0; i + 1 < frames.size(); ++i)
        {
            EXPECT_FALSE(frames[i].ended);
        }
        EXPECT_TRUE(frames.back().ended);
        EXPECT_TRUE(IsIdentity(frames.back().matrix));
        EXPECT_FLOAT_EQ(flight.GetZoom(), CCameraFlight::kZoomStart);

        // A finished flight writes nothing until it is started again.
        Mat untouched;
        bool ended = true;
        EXPECT_FALSE(flight.Step(kDt, untouched, ended));
        EXPECT_FALSE(ended);
        EXPECT_EQ(untouched.m[0][0], 0.0f);
    }
}

TEST(CameraFlightRules, MatrixFollowsTheInterpolatedPointAndTheZoom)
{
    CCameraFlight flight;
    const std::vector<Vec> path = LinePath(70);
    const std::vector<SFlightFrame> frames = Fly(flight, path);
    bool sawArrival = false;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const SFlightFrame& f = frames[i];
        if (f.ended)
        {
            continue;
        }
        EXPECT_FLOAT_EQ(f.matrix.m[0][0], f.zoom);
        EXPECT_FLOAT_EQ(f.matrix.m[2][2], f.zoom);
        EXPECT_FLOAT_EQ(f.matrix.m[1][1], 1.0f);
        EXPECT_FLOAT_EQ(f.matrix.m[3][3], 1.0f);
        EXPECT_FLOAT_EQ(f.matrix.m[3][1], 0.0f);
        float x = 0.0f;
        float z = 0.0f;
        if (f.travelling)
        {
            const size_t k = static_cast<size_t>(std::floor(f.position));
            const float t = f.position - static_cast<float>(k);
            x = path[k].x + (path[k + 1].x - path[k].x) * t;
            z = path[k].z + (path[k + 1].z - path[k].z) * t;
        }
        else if (i > 0 && frames[i - 1].travelling)
        {
            // The frame of arrival stands on the last point.
            x = path.back().x;
            z = path.back().z;
            sawArrival = true;
        }
        EXPECT_NEAR(f.matrix.m[3][0], -0.9f * x, 1e-3f) << "frame " << i;
        EXPECT_NEAR(f.matrix.m[3][2], -0.73f * z, 1e-3f) << "frame " << i;
    }
    EXPECT_TRUE(sawArrival);
}

TEST(CameraFlightRules, ShortPathsTranslateNothing)
{
    for (int count : {0, 1})
    {
        CCameraFlight flight;
        const std::vector<SFlightFrame> frames = Fly(flight, LinePath(count));
        float highest = 0.0f;
        for (const SFlightFrame& f : frames)
        {
            EXPECT_FALSE(f.travelling);
            EXPECT_EQ(f.matrix.m[3][0], 0.0f);
            EXPECT_EQ(f.matrix.m[3][2], 0.0f);
            highest = std::max(highest, f.zoom);
        }
        // Arriving in the frame's first step, it starts back in the second.
        EXPECT_GT(highest, 1.6f) << "the zoom plays all the same";
    }
}
