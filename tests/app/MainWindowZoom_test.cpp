/*
 * Checks the arithmetic behind the zoom, the keeping of picture options and the choice of marked
 * previews, without opening a window. The zoom tests collect places with EveryPlace and run them
 * through ZoomedPlace at 100, 150 and 200. The option tests send PictureOptions through
 * KeepPictureOptions into a map from names to integers, and back through RestorePictureOptions.
 * The last test fills a MainWindowModel by hand and asks MarkedPreviews for its answer.
 */
#include "../convert/OptionFixtures.h"
#include "app/KeptPictureOptions.h"
#include "app/MainWindowLayout.h"
#include "app/MainWindowModel.h"
#include "app/MainWindowZoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every place the form takes from the layout table, with the frame it is measured in.
struct TablePlace {
    std::string name;
    // Places can be compared with each other only when this is the same, since each frame has its
    // own origin.
    std::string frame;
    TwipRect place;
};

std::vector<TablePlace> EveryPlace() {
    std::vector<TablePlace> places;
    for (const ControlSpec& entry : MainWindowControls()) {
        places.push_back({std::string(entry.name), std::string(entry.frame), entry.place});
    }
    for (int p = 1; p <= 16; ++p) {
        places.push_back({"picTureD" + std::to_string(p), "", PreviewPlace(p)});
        places.push_back({"lblPreviewNumber" + std::to_string(p), "", PreviewNumberPlace(p)});
        places.push_back({"markPreview" + std::to_string(p), "", PreviewMarkPlace(p)});
    }
    places.push_back({"lblPictureOptions", "", kPictureOptionsLinePlace});
    // The form contains the controls, so it gets a frame name of its own, which keeps it out of
    // the overlap test while its size is still checked.
    places.push_back({"form", "-", {0, 0, kMainOuterWidthTwips, kMainOuterHeightTwips}});
    return places;
}

// Edges that merely touch don't count: a rectangle from 0 with width 10 and one starting at 10 are
// apart, because 10 < 10 is false.
bool Overlap(const PixelPlace& a, const PixelPlace& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(MainWindowZoom, AtOneHundredPercentEveryPlaceIsTheOneTheFormAlwaysHad) {
    for (const TablePlace& p : EveryPlace()) {
        const PixelPlace zoomed = ZoomedPlace(p.place, 100);
        // The four values are converted one by one, so at 100 the width is that of the twip width
        // itself and not the difference of two rounded edges.
        EXPECT_EQ(zoomed, (PixelPlace{TwipsToPixels(p.place.left), TwipsToPixels(p.place.top),
                                      TwipsToPixels(p.place.width), TwipsToPixels(p.place.height)}))
            << p.name;
    }
}

// Zoomed, every place grows with the zoom and controls that lie apart still lie apart.
TEST(MainWindowZoom, ZoomedPlacesGrowInStepAndNeverRunIntoEachOther) {
    const std::vector<TablePlace> places = EveryPlace();
    for (const int zoom : {150, 200}) {
        for (const TablePlace& p : places) {
            const PixelPlace base = ZoomedPlace(p.place, 100);
            const PixelPlace zoomed = ZoomedPlace(p.place, zoom);
            // A whole pixel can't hit each scaled value: a base of 17 gives 25.5 at 150. The
            // tolerance of 1 covers that rounding, and dividing by 100.0 keeps the half in the
            // expected value.
            EXPECT_NEAR(zoomed.width, base.width * zoom / 100.0, 1.0) << p.name << " at " << zoom;
            EXPECT_NEAR(zoomed.left, base.left * zoom / 100.0, 1.0) << p.name << " at " << zoom;
            EXPECT_NEAR(zoomed.height, base.height * zoom / 100.0, 1.0) << p.name << " at " << zoom;
        }
        for (const TablePlace& a : places) {
            for (const TablePlace& b : places) {
                // Both loops hold references into the same vector, so equal addresses mean the
                // same entry.
                if (&a == &b || a.frame != b.frame) {
                    continue;
                }
                // Some places overlap on purpose, such as a mark and the preview it surrounds.
                // Only pairs that are apart at 100 have to stay apart.
                if (!Overlap(ZoomedPlace(a.place, 100), ZoomedPlace(b.place, 100))) {
                    EXPECT_FALSE(Overlap(ZoomedPlace(a.place, zoom), ZoomedPlace(b.place, zoom)))
                        << a.name << " and " << b.name << " at " << zoom;
                }
            }
        }
    }
}

TEST(MainWindowZoom, StepsGoThroughTheLevelsAndStopAtTheEnds) {
    const int cases[][3] = {// percent, in, out
                            {100, 150, 100},
                            {150, 200, 100},
                            {200, 200, 150}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomIn(c[0]), c[1]) << c[0];
        EXPECT_EQ(ZoomOut(c[0]), c[2]) << c[0];
    }
    for (const int stored : {100, 150, 200}) {
        EXPECT_EQ(ValidZoom(stored), stored);
    }
    // A stored number counts only if it is exactly one of the levels; 125 is not moved to a
    // neighbouring level but falls back to 100.
    for (const int stored : {0, -150, 125, 300, 15000}) {
        EXPECT_EQ(ValidZoom(stored), 100) << stored;
    }
    EXPECT_EQ(ZoomedSize(8, 150), 12);
    // 9 * 150 / 100 is 13.5, which rounds up.
    EXPECT_EQ(ZoomedSize(9, 150), 14); // to the nearest pixel
    EXPECT_EQ(ZoomedSize(1, 100), 1);
}

// Every combination of options is kept and restored as it was, but a chosen square, which belongs
// to its picture.
TEST(KeptPictureOptions, EveryOptionComesBackAsItWasKept) {
    for (const Framing framing : {Framing::WholePicture, Framing::MiddleSquare, Framing::ChosenSquare}) {
        for (const Sampling sampling : {Sampling::SamplePoints, Sampling::AreaAverage, Sampling::PixelArt}) {
            for (const Matching matching : {Matching::RgbDistance, Matching::Perceptual}) {
                for (const Dithering dithering : {Dithering::None, Dithering::ErrorDiffusion}) {
                    // The four pairs put both numbers at 0, at a value in between and at their
                    // upper end, for each of the 36 combinations outside: 144 round trips in all.
                    for (const auto& [strength, cleanup] :
                         {std::pair{kDefaultDitherStrength, 0}, std::pair{0, 1},
                          std::pair{kFullDitherStrength, 32}, std::pair{30, 3}}) {
                        PictureOptions options = OptionsOf(framing, sampling, matching, dithering);
                        options.ditherStrength = strength;
                        options.cleanup = cleanup;
                        if (framing == Framing::ChosenSquare) {
                            options.chosen = FrameRect{1, 2, 10, 10};
                        }
                        // A chosen square is not expected back. ForgetChosenSquare gives the form
                        // that the options should have after the round trip, so both sides follow
                        // the same rule.
                        PictureOptions expected = options;
                        ForgetChosenSquare(expected);
                        EXPECT_EQ(RestorePictureOptions(KeepPictureOptions(options)), expected)
                            << static_cast<int>(framing) << static_cast<int>(sampling)
                            << static_cast<int>(matching) << static_cast<int>(dithering) << " " << strength
                            << " " << cleanup;
                    }
                }
            }
        }
    }
}

TEST(KeptPictureOptions, AnOptionKeptBadlyOrNotAtAllIsAtItsDefault) {
    const KeptOptions defaults = KeepPictureOptions(PictureOptions{});
    const KeptOptions good = KeepPictureOptions(EveryOptionChanged());
    EXPECT_EQ(good.size(), 6u);
    for (const auto& [key, value] : good) {
        // If a value equalled its default, falling back to the default would look the same as
        // taking the value over.
        ASSERT_NE(value, defaults.at(key)) << key << ": every option away from its default";
        // 3 for framing and sampling is past their last value, 101 past the strongest diffusion,
        // 33 past the longest run.
        for (const int bad : {-1, key == "ditherStrength" ? 101 : key == "cleanup" ? 33 : 3, 99999}) {
            KeptOptions kept = good;
            kept[key] = bad;
            // Restoring and keeping once more turns the result back into a map, so that it can be
            // checked key by key.
            const KeptOptions back = KeepPictureOptions(RestorePictureOptions(kept));
            EXPECT_EQ(back.at(key), defaults.at(key)) << key << " kept as " << bad;
            // One bad entry must not drag the others down to their defaults.
            for (const auto& [other, otherValue] : good) {
                if (other != key) {
                    EXPECT_EQ(back.at(other), otherValue) << other << " beside a bad " << key;
                }
            }
        }
        KeptOptions missing = good;
        missing.erase(key);
        EXPECT_EQ(KeepPictureOptions(RestorePictureOptions(missing)).at(key), defaults.at(key))
            << key << " missing";
    }
    EXPECT_EQ(RestorePictureOptions({}), PictureOptions{});
    // A name that isn't known is passed over and changes no option.
    EXPECT_EQ(RestorePictureOptions({{"unknown", 1}}), PictureOptions{});
}

TEST(MainWindowModel, TheBestTwoAreMarkedOnlyWhenAskedAndOnceThereAreResults) {
    MainWindowModel main;
    EXPECT_TRUE(MarkedPreviews(main, true).empty()) << "no results yet";
    for (int p = 1; p <= 16; ++p) {
        // Gives the sixteen palettes errors from 101 to 116, so that the 5 and 7 set below are
        // clearly the lowest.
        main.PaletteError(p) = 100.0 + p;
    }
    main.PaletteError(11) = 5;
    main.PaletteError(4) = 7;
    main.HasPaletteError = true;
    // The best comes first, then the runner-up: palette 11 with error 5 before palette 4 with 7,
    // not in order of number.
    EXPECT_EQ(MarkedPreviews(main, true), (std::vector<int>{11, 4}));
    EXPECT_TRUE(MarkedPreviews(main, false).empty());
}

} // namespace
