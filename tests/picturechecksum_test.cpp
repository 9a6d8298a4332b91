// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

// The same clock gives the same picture on every machine: 32- and 64-bit,
// little- and big-endian, x87 or SSE arithmetic. The checksums were taken on
// amd64, where the picture is held to the reference pixel for pixel; any
// machine whose drawing differs by one dot fails here.

#include "render/memorysurface.h"
#include "render/renderer.h"
#include "tablerows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

namespace {

template <int H, int M, int S, int MS>
render::TimeOfDay at()
{
    return {H, M, S, MS};
}

// FNV-1a over each pixel's colour, then the window's colour, each as four
// bytes, least significant first: the same sum on any byte order.
std::uint64_t checksum(const render::MemorySurface& picture)
{
    std::uint64_t sum = 0xcbf29ce484222325;
    const auto add = [&sum](render::Colour colour) {
        for (int shift = 0; shift < 32; shift += 8) {
            sum ^= (colour >> shift) & 0xFF;
            sum *= 0x100000001b3;
        }
    };
    for (const render::Colour colour : picture.pixels())
        add(colour);
    add(picture.color());
    return sum;
}

struct PictureCase : tablerows::Named {
    render::Clock clock;
    std::uint64_t checksum;
};

class FixedClock : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FixedClock, DrawsThePictureWithTheKnownChecksum)
{
    render::MemorySurface picture(800, 600, render::MemorySurface::white);
    render::draw(picture, GetParam().clock);
    EXPECT_EQ(checksum(picture), GetParam().checksum) << std::hex << "0x" << checksum(picture);
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, FixedClock,
                         ::testing::Values(PictureCase{"Midnight", at<0, 0, 0, 0>, 0x1a8d7dc5902f783a},
                                           PictureCase{"Morning", at<7, 3, 9, 42>, 0x2d855680d6a488ae},
                                           PictureCase{"Noon", at<12, 0, 0, 0>, 0x473091c998813748},
                                           PictureCase{"Afternoon", at<12, 34, 56, 789>, 0xc64cbee4d5a334e9},
                                           PictureCase{"LastMillisecondOfTheDay", at<23, 59, 59, 999>,
                                                       0x867f323820ddac95}),
                         tablerows::byName);

} // namespace
