#include "cli/BatchConversion.h"

#include "cli/CliErrors.h"
#include "convert/QtGuiPictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

std::vector<BatchPattern> ConvertPictures(const std::vector<std::string>& paths,
                                          const ConvertOptions& options, int palette, unsigned threads) {
    std::vector<BatchPattern> results(paths.size());
    std::atomic<std::size_t> next{0};
    // Each worker takes the next picture not yet taken, so a slow one holds up no other.
    const auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            try {
                results[i].pattern = ConvertPicture(paths[i], options).Pattern(palette);
            } catch (const PictureFileError& failure) {
                results[i].failure = PictureFailureText(failure);
            } catch (const std::exception& failure) {
                results[i].failure = ErrorLine(failure.what());
            }
        }
    };
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const std::size_t count = std::min<std::size_t>(threads, paths.size());
    {
        std::vector<std::jthread> workers;
        workers.reserve(count);
        for (std::size_t t = 1; t < count; ++t) {
            workers.emplace_back(work);
        }
        work(); // this thread is one of the workers
    }           // every worker has ended here
    return results;
}
