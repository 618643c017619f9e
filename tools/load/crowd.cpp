#include "tools/load/crowd.h"

#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <png.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <latch>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/hash.h"
#include "engine/io/json.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"

namespace tavrik::load {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

bool IsFull(Scale scale) {
    return scale == Scale::Full;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        throw std::runtime_error("nothing was measured");
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) {
        throw std::runtime_error("nothing was measured");
    }
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    return sum / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        throw std::runtime_error("nothing was measured");
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Gives the rounds' median, and the rounds to whoever asks.
double Rounds(std::vector<double> values, std::vector<double>* rounds) {
    const double median = Median(values);
    if (rounds) {
        *rounds = std::move(values);
    }
    return median;
}

/// The percentile of each of `blocks` consecutive runs of measurements, as equal as they divide.
std::vector<double> PercentileOfBlocks(const std::vector<double>& values, int blocks, double share) {
    std::vector<double> percentiles;
    const size_t count = values.size();
    for (size_t block = 0; block < static_cast<size_t>(blocks); ++block) {
        const auto begin = values.begin() + static_cast<std::ptrdiff_t>(count * block / blocks);
        const auto end = values.begin() + static_cast<std::ptrdiff_t>(count * (block + 1) / blocks);
        percentiles.push_back(Percentile({begin, end}, share));
    }
    return percentiles;
}

/// Runs `count` threads of `work(index)` and waits for them all.
void InThreads(int count, const std::function<void(int)>& work) {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::exception_ptr failure;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back([&, index] {
            try {
                work(index);
            } catch (...) {
                const std::scoped_lock lock(mutex);
                failure = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

/// A server in a child process, so that its memory is its own. Started before this process holds much.
class ServerProcess {
public:
    explicit ServerProcess(const StartServer& start) : folder(CreateTemporaryFolder()) {
        WriteFile(BakedFolder() + "/catalogue.json",
                  R"({"genres": [{"id": "race", "title": "Race"}, {"id": "quest", "title": "Quest"}]})");
        int portPipe[2];
        int stopPipe[2];
        if (pipe(portPipe) != 0 || pipe(stopPipe) != 0) {
            throw std::runtime_error("cannot make pipes");
        }
        child = fork();
        if (child == 0) {
            close(portPipe[0]);
            close(stopPipe[1]);
            int port = 0;
            std::shared_ptr<void> server = start(folder + "/data", BakedFolder(), port);
            (void)!write(portPipe[1], &port, sizeof port);
            char byte = 0;
            while (read(stopPipe[0], &byte, 1) > 0) {
            }
            server.reset();
            _exit(0);
        }
        close(portPipe[1]);
        close(stopPipe[0]);
        stop = stopPipe[1];
        if (child < 0 || read(portPipe[0], &port, sizeof port) != sizeof port) {
            close(portPipe[0]);
            throw std::runtime_error("the server did not start");
        }
        close(portPipe[0]);
    }

    ~ServerProcess() {
        close(stop);
        int status = 0;
        waitpid(child, &status, 0);
        // A crowd leaves tens of thousands of flushed files in one folder, which go sooner from many threads: each
        // removal waits on the disk, and 32 threads removed 20,000 files in three quarters of the time that 8 took.
        constexpr int Removers = 32;
        const std::vector<std::string> files = ListFiles(folder, Listing::Recursive);
        InThreads(Removers, [&](int index) {
            for (size_t each = static_cast<size_t>(index); each < files.size(); each += Removers) {
                RemoveFile(files[each]);
            }
        });
        RemoveFolder(folder);
    }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int Port() const { return port; }
    std::string BakedFolder() const { return folder + "/baked"; }
    std::string DataFolder() const { return folder + "/data"; }

    double PeakMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("VmHWM:")) {
                return std::stod(line.substr(6)) / 1024;
            }
        }
        throw std::runtime_error("the server's memory cannot be read");
    }

private:
    const std::string folder;
    pid_t child = -1;
    int stop = -1;
    int port = 0;
};

struct Answer {
    int status = 0;
    std::string body;
};

/// One user's requests, each on a connection of its own as the server closes each after one answer.
class Client {
public:
    explicit Client(const ServerProcess& server) : url(server.Url()) {}

    Answer Send(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& type = "application/json") const {
        httplib::Client client(url);
        client.set_read_timeout(120);
        client.set_write_timeout(120);
        httplib::Headers headers{{"token", token}};
        httplib::Result result = method == "GET" ? client.Get(path.c_str(), headers)
                                                 : client.Post(path.c_str(), headers, body, type.c_str());
        return result ? Answer{result->status, std::move(result->body)} : Answer{};
    }

    /// Sends a prepared form from memory that all threads share.
    Answer SendForm(const std::string& path, const std::string& form) const {
        httplib::Client client(url);
        client.set_read_timeout(120);
        client.set_write_timeout(120);
        httplib::Result result = client.Post(
            path.c_str(), {{"token", token}}, form.size(),
            [&](size_t offset, size_t length, httplib::DataSink& sink) {
                return sink.write(form.data() + offset, std::min<size_t>(length, 64 << 10));
            },
            "multipart/form-data; boundary=crowd-boundary");
        return result ? Answer{result->status, std::move(result->body)} : Answer{};
    }

    Answer Ask(const std::string& document) const { return Send("POST", "/graphql", Json{{"query", document}}.dump()); }

    /// The economy's routes, which take the token as a bearer's.
    Answer Economy(const std::string& method, const std::string& path, const Json& body) const {
        httplib::Client client(url);
        client.set_read_timeout(120);
        client.set_write_timeout(120);
        const httplib::Headers headers{{"Authorization", "Bearer " + token}};
        const std::string text = body.dump();
        httplib::Result result = method == "PATCH"
                                     ? client.Patch(("/economy/v1" + path).c_str(), headers, text, "application/json")
                                     : client.Post(("/economy/v1" + path).c_str(), headers, text, "application/json");
        return result ? Answer{result->status, std::move(result->body)} : Answer{};
    }

    void SignInAnonymously() {
        const Answer answer = Send("POST", "/auth/v1/anonymous", "{}");
        if (answer.status != 200) {
            throw std::runtime_error("an anonymous sign-in failed: " + answer.body);
        }
        const Json session = ParseJson(answer.body, "session");
        token = session.at("idToken");
        refreshToken = session.at("refreshToken");
        userId = session.at("userId");
    }

    const std::string& UserId() const { return userId; }

    bool Refresh() {
        const Answer answer = Send("POST", "/auth/v1/refresh", Json{{"refreshToken", refreshToken}}.dump());
        if (answer.status == 200) {
            token = ParseJson(answer.body, "session").at("idToken");
        }
        return answer.status == 200;
    }

private:
    const std::string url;
    std::string token;
    std::string refreshToken;
    std::string userId;
};

std::string MultipartForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        form += "--crowd-boundary\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + name +
                "\"\r\n\r\n" + value + "\r\n";
    }
    return form + "--crowd-boundary--\r\n";
}

/// Text that packs to about 3/4 of its size, so that a savegame of a size takes little work to make.
/// A transparent picture as a PNG, the same pixels as `EncodePng` gives: its rows unfiltered and packed hard, which for
/// a picture of one colour makes as small a file (261 KB for 8192 by 8192) in 1.3 s rather than 3.4 s, before a crowd
/// that takes 1.5 s.
std::string TransparentPng(int width, int height) {
    std::string bytes;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info || setjmp(png_jmpbuf(writer)) != 0) {
        png_destroy_write_struct(&writer, &info);
        throw std::runtime_error("cannot write a PNG");
    }
    png_set_write_fn(
        writer, &bytes,
        [](png_structp to, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(to))->append(reinterpret_cast<const char*>(data), size);
        },
        [](png_structp) {});
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 9);
    png_write_info(writer, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 4, 0);
    for (int y = 0; y < height; ++y) {
        png_write_row(writer, row.data());
    }
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return bytes;
}

std::string Savegame(size_t randomBytes) {
    return Gzip("{\"noise\": \"" + ToBase64(RandomBytes(randomBytes)) + "\"}", 1);
}

const std::string& SmallCover() {
    static const std::string cover = EncodeJpeg(Picture(64, 36, {90, 140, 200, 255}));
    return cover;
}

std::string DraftForm(const std::string& idInTheDevice, const std::string& savegame) {
    return MultipartForm({{"idInTheDevice", idInTheDevice},
                          {"savegame", savegame},
                          {"coverPicture", SmallCover()},
                          {"heightmap", EncodePng(Picture(4, 4))}});
}

std::string GameForm(const std::string& draftId) {
    return MultipartForm({{"draftIdInTheDevice", draftId},
                          {"title", "Crowd game " + draftId},
                          {"description", "Made by a crowd"},
                          {"genreId", "race"},
                          {"isMultiplayer", "False"},
                          {"isBranching", "True"},
                          {"savegame", Gzip("{}")},
                          {"coverPicture", SmallCover()},
                          {"heightmap", EncodePng(Picture(4, 4))}});
}

std::string ResizePath(const std::string& key, int width, int height) {
    const Json description{{"bucket", "uploads"},
                           {"key", key},
                           {"edits", {{"resize", {{"width", width}, {"height", height}, {"fit", "cover"}}}}}};
    return "/" + ToBase64(description.dump());
}

void PublishGames(const ServerProcess& server, int count) {
    Client creator(server);
    creator.SignInAnonymously();
    for (int index = 0; index < count; ++index) {
        const Answer answer = creator.SendForm("/express/game/", GameForm("game-" + std::to_string(index)));
        if (answer.status != 200) {
            throw std::runtime_error("a game could not be published: " + answer.body);
        }
    }
}

constexpr const char* ListDocument =
    "{ listGames(limit: 50) { id slug title coverPicture numberOfLikes "
    "user { id username profilePicture } isGameLikedByUser } }";

/// The pause between a full crowd's timed requests. At 5 ms the processors that served them went idle in between, and
/// waking them decided the slowest twentieth: among the slow clients, a second's 95th percentile read 0.49 to 1.26 ms
/// in one run, and 0.47 to 0.52 with a millisecond's pause in the next, at the same load. The slow clients' requests
/// now come back to back.
constexpr std::chrono::milliseconds ClosePause(1);

/// Times an ordinary request of each of that many users, again and again, for the same stretch of time; gives their
/// times in ms in the order asked. A few of each go first untimed, as the first requests of a server and a connection
/// take longer.
std::vector<double> TimeOrdinaryRequests(const ServerProcess& server, Clock::duration length,
                                         std::chrono::milliseconds pause = std::chrono::milliseconds(20),
                                         int users = 1) {
    constexpr int Untimed = 10;
    struct Timed {
        Clock::time_point start;
        double milliseconds;
    };
    std::vector<std::vector<Timed>> timed(static_cast<size_t>(users));
    Clock::time_point end;
    std::barrier ready(users, [&]() noexcept { end = Clock::now() + length; });
    InThreads(users, [&](int index) {
        Client user(server);
        const auto ask = [&user] {
            const Answer answer = user.Ask("{ getUserMe { id username } getGameGenres { id title } }");
            if (answer.status != 200) {
                throw std::runtime_error("an ordinary request failed: " + answer.body);
            }
        };
        try {
            user.SignInAnonymously();
            for (int request = 0; request < Untimed; ++request) {
                ask();
            }
        } catch (...) {
            // The others start their stretch without this one, whose failure ends the figure.
            ready.arrive_and_drop();
            throw;
        }
        ready.arrive_and_wait();
        std::vector<Timed>& times = timed[static_cast<size_t>(index)];
        while (Clock::now() < end) {
            const auto start = Clock::now();
            ask();
            times.push_back({start, Milliseconds(Clock::now() - start).count()});
            std::this_thread::sleep_for(pause);
        }
    });
    std::vector<Timed> all;
    for (const std::vector<Timed>& times : timed) {
        all.insert(all.end(), times.begin(), times.end());
    }
    std::sort(all.begin(), all.end(), [](const Timed& one, const Timed& other) { return one.start < other.start; });
    std::vector<double> times;
    times.reserve(all.size());
    for (const Timed& each : all) {
        times.push_back(each.milliseconds);
    }
    return times;
}

/// A connection that sends a request's start a byte at a time, and connects again when it is cut.
class TricklingClient {
public:
    explicit TricklingClient(int port) : port(port) { Connect(); }
    ~TricklingClient() { close(socket_); }
    TricklingClient(const TricklingClient&) = delete;
    TricklingClient& operator=(const TricklingClient&) = delete;

    void SendByte() {
        static constexpr std::string_view Start = "POST /graphql HTTP/1.1\r\nHost: crowd\r\nContent-Length: 100\r\n";
        char byte = 0;
        if (recv(socket_, &byte, 1, MSG_DONTWAIT) == 0 ||
            send(socket_, &Start[sent++ % Start.size()], 1, MSG_NOSIGNAL) <= 0) {
            close(socket_);
            Connect();
        }
    }

private:
    void Connect() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        sent = 0;
    }

    const int port;
    int socket_ = -1;
    size_t sent = 0;
};

}  // namespace

double ServerPeakMegabytes(const StartServer& start, Scale scale) {
    const ServerProcess server(start);
    const int uploaders = IsFull(scale) ? 16 : 4;
    const int resizers = IsFull(scale) ? 16 : 4;
    const int side = IsFull(scale) ? 8192 : 4100;
    // Just below the size limit of a request, made while the cover is.
    std::string form;
    std::jthread making(
        [&] { form = DraftForm("large", Savegame(IsFull(scale) ? (31 << 20) * 3 / 4 - (1 << 20) : 18 << 20)); });
    WriteFile(server.BakedFolder() + "/icons/huge-cover.png", TransparentPng(side, IsFull(scale) ? side : 8));
    making.join();
    const double before = server.PeakMegabytes();
    InThreads(uploaders + resizers, [&](int index) {
        Client client(server);
        client.SignInAnonymously();
        if (index < uploaders) {
            const Answer answer = client.SendForm("/express/game-draft/", form);
            if (answer.status != 201) {
                throw std::runtime_error("a large upload failed: " + std::to_string(answer.status) + answer.body);
            }
        } else {
            client.Send("GET", ResizePath("game-elements/huge-cover", 512, 288));
        }
    });
    return std::max(before, server.PeakMegabytes());
}

double SlowClientsWaitMilliseconds(const StartServer& start, Scale scale, std::vector<double>* rounds,
                                   int fullStretches) {
    const ServerProcess server(start);
    constexpr int SlowClients = 64;
    // Twenty-eight stretches of a quarter second in the full form, about 800 requests each, as the least disturbed of
    // more is likelier to be one that the machine left alone: of the same seven runs, the least of seven stretches of
    // a second read 0.313-0.461 ms, of 14 of half a second 0.291-0.367, of 28 0.259-0.339, and six runs taking turns
    // with six of seven a millisecond apart at load 27-45 read 0.246-0.303 against 0.295-0.527. Seven seconds in all,
    // as ten took three seconds more of a bench that had outgrown its time.
    const int stretches = IsFull(scale) ? fullStretches : 1;
    const auto length = IsFull(scale) ? std::chrono::milliseconds(250) * stretches : std::chrono::milliseconds(2000);
    std::atomic<bool> isDone = false;
    std::latch placed(1);
    std::thread crowd([&] {
        std::deque<TricklingClient> clients;
        for (int index = 0; index < SlowClients; ++index) {
            clients.emplace_back(server.Port()).SendByte();
        }
        placed.count_down();
        auto next = Clock::now() + std::chrono::seconds(5);
        while (!isDone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (Clock::now() >= next) {
                for (TricklingClient& client : clients) {
                    client.SendByte();
                }
                next += std::chrono::seconds(5);
            }
        }
    });
    // The slow ones take their places first. In the full form the requests come back to back, about 3,300 a second,
    // where a millisecond apart a second's percentile was one of about 650: in twelve runs taking turns with twelve a
    // millisecond apart at load 12-35, 0.23 to 0.40 ms (ten of them 0.31 to 0.38) against 0.30 to 0.79, and the
    // stretches of a run stood nearer too (±8-49% against ±9-121%).
    placed.wait();
    std::vector<double> times;
    try {
        times = TimeOrdinaryRequests(server, length,
                                     IsFull(scale) ? std::chrono::milliseconds(0) : std::chrono::milliseconds(20));
    } catch (...) {
        isDone = true;
        crowd.join();
        throw;
    }
    isDone = true;
    crowd.join();
    return Rounds(PercentileOfBlocks(times, stretches, 0.95), rounds);
}

double CostlyQueryOverList(const StartServer& start, Scale scale, std::vector<double>* rounds) {
    const ServerProcess server(start);
    PublishGames(server, IsFull(scale) ? 50 : 10);
    std::string aliases;
    for (int index = 0; aliases.size() < 7000; ++index) {
        aliases += " c" + std::to_string(index) + ": originalCreator { gamesCreated gamesPlayed }";
    }
    const std::string costly = "{ listGames(limit: 1000) { id" + aliases + " } }";
    const int asks = IsFull(scale) ? 20 : 4;
    // Twenty-one bursts in the full form, 1.2 s in all: over 22 quiet runs of seven, their median moved 3.2% (sd)
    // from run to run, of which chance among seven bursts, as they spread within a run, made 2.3%.
    const int bursts = IsFull(scale) ? 21 : 1;
    // Signed in once, and each burst begins once all its threads are running, so that the sign-ins of some do not
    // leave the others' first questions less company than the rest.
    constexpr int Askers = 32;
    std::vector<Client> clients;
    for (int index = 0; index < Askers; ++index) {
        clients.emplace_back(server).SignInAnonymously();
    }
    const auto burst = [&] {
        std::mutex mutex;
        std::vector<double> costlyTimes;
        std::vector<double> listTimes;
        std::latch started(Askers);
        InThreads(Askers, [&](int index) {
            const Client& client = clients[static_cast<size_t>(index)];
            started.arrive_and_wait();
            for (int ask = 0; ask < asks; ++ask) {
                const auto begin = Clock::now();
                client.Ask(index % 2 == 0 ? costly : ListDocument);
                const double taken = Milliseconds(Clock::now() - begin).count();
                const std::scoped_lock lock(mutex);
                (index % 2 == 0 ? costlyTimes : listTimes).push_back(taken);
            }
        });
        return Mean(costlyTimes) / Mean(listTimes);
    };
    if (IsFull(scale)) {
        burst();
    }
    std::vector<double> ratios;
    for (int round = 0; round < bursts; ++round) {
        ratios.push_back(burst());
    }
    return Rounds(std::move(ratios), rounds);
}

double ResetCrowdWaitMilliseconds(const StartServer& start, Scale scale, std::vector<double>* rounds,
                                  int fullStretches) {
    const ServerProcess server(start);
    constexpr int Crowd = 50;
    // Twenty-eight stretches of a quarter second in the full form, each of about 300 of the four users' requests: in
    // 14 runs taking turns with 14 of seven stretches of a second at load 12-47, the least read 5.20-10.64 ms, the
    // middle half of them 6.01-6.86, against 5.73-11.05 and 7.10-9.24. Seven seconds in all, as ten took three
    // seconds more of a bench that had outgrown its time.
    const int stretches = IsFull(scale) ? fullStretches : 1;
    const auto length = IsFull(scale) ? std::chrono::milliseconds(250) * stretches : std::chrono::milliseconds(2000);
    std::atomic<bool> isDone = false;
    std::vector<double> times;
    InThreads(Crowd + 1, [&](int index) {
        if (index == Crowd) {
            // The crowd takes its places first. In the full form four users ask side by side: one user's stretch
            // gave about 660 requests, and the least stretch of each of four users timed together in the same crowd
            // read 3.33 to 3.56 ms in one run and 3.48 to 3.77 in another, where all four's read 3.53 and 3.60.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            try {
                times = IsFull(scale) ? TimeOrdinaryRequests(server, length, ClosePause, 4)
                                      : TimeOrdinaryRequests(server, length, std::chrono::milliseconds(20));
            } catch (...) {
                isDone = true;
                throw;
            }
            isDone = true;
            return;
        }
        const Client stranger(server);
        for (int tries = 0; !isDone; ++tries) {
            stranger.Send("POST", fmt::format("/auth/reset?token=made-up-{}-{}", index, tries),
                          "password=a+guessed+password", "application/x-www-form-urlencoded");
            // The short form runs among other tests: a crowd that paces itself still finds the fault of a costly
            // hash before the link is checked, which takes tens of milliseconds each.
            if (!IsFull(scale)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
    return Rounds(PercentileOfBlocks(times, stretches, 0.95), rounds);
}

double ReadUnderUploads(const StartServer& start, Scale scale, std::vector<double>* rounds, int roundCount) {
    const ServerProcess server(start);
    PublishGames(server, IsFull(scale) ? 50 : 10);
    constexpr int Uploaders = 32;
    // The full form takes turns at a quarter second of each side, in the order alone, uploads, uploads, alone, alone,
    // ..., so that a change in the machine's pace weighs on both alike; a round is eight neighbouring stretches, a
    // second of each side, whose lists make one percentile each. A second's percentile followed what other programs
    // took of the processors in it, which quarter seconds of the other side share: in 46 runs taking turns with 46 of
    // turns of a second (a round a pair of them) at load 14-72, these read 1.39-2.07 against 1.28-2.22, a deviation of
    // 10.0% against 14.1%, 18 of 41 runs in a row more than a tenth apart against 25, and a run's rounds spread over
    // 40% of its figure against 52% (medians), in 1.2 s more at load 14-20. A round's ratio spread by a sixth either
    // way at load 30-35, and ten rounds in one stretch moved as much from one whole run of the bench to the next as six
    // (3.6-7.4%, sd, in two series of quiet runs in a row, against 4.2%). In 18 runs of six the figure moved 7.0% from
    // run to run, of which chance among the rounds made 5.8%, so the full form takes `roundCount` rounds, which a
    // caller may take in parts of its run. Twelve, three in each of four parts, read 1.100-1.134 in five quiet runs in
    // a row on a machine whose frames ran at under half the pace, and took 34 s of a bench that had outgrown its five
    // minutes there; eight, two in each part, read 1.081-1.111 in six runs in 23 s. Where frames ran at twice that
    // pace, six in three parts stood 8.9% (sd) apart from one run to the next, 7.9% of it chance among the parts: the
    // bench takes twelve, in four.
    const int timedRounds = IsFull(scale) ? roundCount : 1;
    const int stretchesARound = IsFull(scale) ? 8 : 2;
    const auto stretch = IsFull(scale) ? std::chrono::milliseconds(250) : std::chrono::milliseconds(2000);
    std::vector<std::string> forms;
    for (const size_t size : {1u << 10, 16u << 10, 128u << 10, 512u << 10, 768u << 10}) {
        forms.push_back(DraftForm("draft", Savegame(size)));
    }
    // In the full form four readers list side by side, each back to back, so that a stretch's percentile is one of
    // about 1,700 lists rather than the fourth slowest of 360, which a moment's stall of the machine decides: in nine
    // runs taking turns with nine of one reader at load 17-19, 1.69-2.54 against 1.58-3.42. A millisecond apart, a
    // stretch held about 1,000.
    const int readers = IsFull(scale) ? 4 : 1;
    std::vector<Client> listers;
    for (int index = 0; index < readers; ++index) {
        listers.emplace_back(server).SignInAnonymously();
    }
    const auto read = [&] {
        std::vector<std::vector<double>> timed(static_cast<size_t>(readers));
        const auto end = Clock::now() + stretch;
        InThreads(readers, [&](int index) {
            const Client& reader = listers[static_cast<size_t>(index)];
            std::vector<double>& times = timed[static_cast<size_t>(index)];
            while (Clock::now() < end) {
                const auto begin = Clock::now();
                if (reader.Ask(ListDocument).status != 200) {
                    throw std::runtime_error("a list failed");
                }
                times.push_back(Milliseconds(Clock::now() - begin).count());
                if (!IsFull(scale)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        });
        std::vector<double> times;
        for (const std::vector<double>& each : timed) {
            times.insert(times.end(), each.begin(), each.end());
        }
        return times;
    };
    // The uploaders upload while asked to, and the readers read alone only once none of them has an upload in flight.
    std::mutex mutex;
    std::condition_variable changed;
    bool isUploading = false;
    bool isDone = false;
    int ready = 0;
    int inFlight = 0;
    const auto setUploading = [&](bool is) {
        std::unique_lock lock(mutex);
        isUploading = is;
        changed.notify_all();
        changed.wait(lock, [&] { return is || inFlight == 0; });
    };
    std::vector<double> ratios;
    InThreads(Uploaders + 1, [&](int index) {
        if (index == Uploaders) {
            try {
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return ready == Uploaders; });
                }
                // Each side's lists of the round so far: alone, and under the uploads.
                std::vector<double> sides[2];
                for (int stretchIndex = 0; stretchIndex < timedRounds * stretchesARound; ++stretchIndex) {
                    const bool isUnder = (stretchIndex + 1) / 2 % 2 == 1;
                    if (isUnder != isUploading) {
                        setUploading(isUnder);
                        if (isUnder) {
                            // The crowd takes its places first: its uploads start together, and lists were slowest
                            // in the quarter second after.
                            std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        }
                    }
                    const std::vector<double> times = read();
                    std::vector<double>& side = sides[isUnder ? 1 : 0];
                    side.insert(side.end(), times.begin(), times.end());
                    if ((stretchIndex + 1) % stretchesARound == 0) {
                        ratios.push_back(Percentile(sides[1], 0.99) / Percentile(sides[0], 0.99));
                        sides[0].clear();
                        sides[1].clear();
                    }
                }
            } catch (...) {
                const std::scoped_lock lock(mutex);
                isDone = true;
                changed.notify_all();
                throw;
            }
            const std::scoped_lock lock(mutex);
            isDone = true;
            changed.notify_all();
            return;
        }
        Client uploader(server);
        // Ready even when its sign-in fails, so that the readers never wait for it: the failure ends the figure.
        std::unique_lock lock(mutex, std::defer_lock);
        const auto change = [&](int& count, int by) {
            lock.lock();
            count += by;
            changed.notify_all();
        };
        try {
            uploader.SignInAnonymously();
        } catch (...) {
            change(ready, 1);
            throw;
        }
        change(ready, 1);
        for (size_t upload = 0;; ++upload) {
            changed.wait(lock, [&] { return isUploading || isDone; });
            if (isDone) {
                return;
            }
            ++inFlight;
            lock.unlock();
            try {
                uploader.SendForm("/express/game-draft/", forms[(upload + static_cast<size_t>(index)) % forms.size()]);
            } catch (...) {
                change(inFlight, -1);
                throw;
            }
            change(inFlight, -1);
        }
    });
    return Rounds(std::move(ratios), rounds);
}

double CoinPurchaseOverLike(const StartServer& start, const GrantCoins& grant, Scale scale, std::vector<double>* rounds,
                            int roundCount) {
    const ServerProcess server(start);
    Client creator(server);
    creator.SignInAnonymously();
    const std::string priced =
        R"({"assetsInScene": [{"slug": "gem", "newExchangeProperties": {"isManuallyEnabled": true, "coinsAmount": 2}}]})";
    std::string form = GameForm("shop");
    const std::string plain = "name=\"savegame\"; filename=\"savegame\"\r\n\r\n" + Gzip("{}");
    form.replace(form.find(plain), plain.size(), "name=\"savegame\"; filename=\"savegame\"\r\n\r\n" + Gzip(priced));
    const Answer published = creator.SendForm("/express/game/", form);
    if (published.status != 200) {
        throw std::runtime_error("the game could not be published: " + published.body);
    }
    const std::string game = ParseJson(published.body, "game").at("id");
    constexpr int Buyers = 8;
    const int purchases = IsFull(scale) ? 30 : 8;
    // The full form takes its rounds after one untimed crowd. Each crowd begins once all its threads are running. When
    // a round was one crowd, its ratio spread from 0.44 to 1.22 and the median of five rounds read 0.75-1.01 in five
    // runs in a row, of nine 0.956-1.032. Of rounds of three crowds, five: on a slower machine, where nine took 10-27 s
    // of a disk that other figures had just kept busy, the first five of each of six runs by name read 0.954-0.999
    // (1.5% from run to run, sd) and all nine 0.952-1.000 (1.9%). In whole runs of the bench, where it follows the
    // uploads' crowd, five such rounds moved 6.5% from run to run, their range a fifth either way, so a round is five
    // crowds, some 1,200 of each side, and there are nine, which a caller may take in parts (`roundCount`).
    const int crowdsARound = IsFull(scale) ? 5 : 1;
    const int crowds = IsFull(scale) ? roundCount * crowdsARound : 1;
    const int untimed = IsFull(scale) ? 1 : 0;
    std::vector<Client> buyers;
    for (int index = 0; index < Buyers; ++index) {
        Client& buyer = buyers.emplace_back(server);
        buyer.SignInAnonymously();
        if (buyer.Economy("POST", "/users", {{"userId", buyer.UserId()}}).status != 200 ||
            buyer.Economy("PATCH", "/users/" + buyer.UserId(), {{"acceptedTOS", true}}).status != 200) {
            throw std::runtime_error("a buyer could not join the economy");
        }
        grant(server.DataFolder(), buyer.UserId(), purchases * (untimed + crowds) * 2);
    }
    // As many like as buy, each on the game that the others buy in, so that either side is timed under the same load.
    std::vector<Client> likers;
    for (int index = 0; index < Buyers; ++index) {
        likers.emplace_back(server).SignInAnonymously();
    }
    int transaction = 0;
    std::vector<double> purchaseTimes;
    std::vector<double> likeTimes;
    const auto crowd = [&] {
        std::mutex mutex;
        const std::size_t likesBefore = likeTimes.size();
        std::atomic<int> buying = Buyers;
        std::latch started(2 * Buyers);
        const int first = transaction;
        transaction += purchases;
        InThreads(2 * Buyers, [&](int index) {
            started.arrive_and_wait();
            std::vector<double> times;
            if (index >= Buyers) {
                const Client& liker = likers[index - Buyers];
                // Each likes and unlikes in turn, and so leaves the game as it found it for the next crowd.
                for (int like = 0; buying > 0 || like % 2 == 1; ++like) {
                    const std::string mutation = like % 2 == 0 ? "createGameLiked" : "deleteGameLiked";
                    const auto begin = Clock::now();
                    if (liker.Ask("mutation { " + mutation + "(id: \"" + game + "\") { id } }").status != 200) {
                        throw std::runtime_error("a like failed");
                    }
                    if (buying > 0) {
                        times.push_back(Milliseconds(Clock::now() - begin).count());
                    }
                }
                const std::scoped_lock lock(mutex);
                likeTimes.insert(likeTimes.end(), times.begin(), times.end());
                return;
            }
            const Client& buyer = buyers[index];
            for (int purchase = first; purchase < first + purchases; ++purchase) {
                const Json body{{"transactionId", buyer.UserId() + "-" + std::to_string(purchase)},
                                {"receiverId", creator.UserId()},
                                {"gameId", game},
                                {"assetSlug", "gem"},
                                {"localProductId", game + "-gem-0000"},
                                {"coinAmount", 2}};
                const auto begin = Clock::now();
                const Answer answer = buyer.Economy("POST", "/creator-transactions", body);
                if (answer.status != 200 || ParseJson(answer.body, "purchase").at("status") != "Completed") {
                    --buying;
                    throw std::runtime_error("a purchase failed: " + answer.body);
                }
                times.push_back(Milliseconds(Clock::now() - begin).count());
            }
            const std::scoped_lock lock(mutex);
            purchaseTimes.insert(purchaseTimes.end(), times.begin(), times.end());
            --buying;
        });
        if (likeTimes.size() == likesBefore) {
            throw std::runtime_error("no like was timed");
        }
    };
    for (int round = 0; round < untimed; ++round) {
        crowd();
    }
    // A round's percentiles are of several crowds' requests together, as that of one crowd's 240 is its third slowest,
    // which a moment's stall of the machine decides.
    std::vector<double> ratios;
    for (int round = 0; round < crowds / crowdsARound; ++round) {
        purchaseTimes.clear();
        likeTimes.clear();
        for (int each = 0; each < crowdsARound; ++each) {
            crowd();
        }
        ratios.push_back(Percentile(purchaseTimes, 0.99) / Percentile(likeTimes, 0.99));
    }
    return Rounds(std::move(ratios), rounds);
}

double MixedLoadRequestsPerSecond(const StartServer& start, Scale scale, std::vector<double>* rounds, int seconds) {
    const ServerProcess server(start);
    const int clients = IsFull(scale) ? 200 : 20;
    // In the full form the crowd runs 3 s untimed, while its clients sign in and the server's threads start, and then
    // rounds of a second (the bench's ten, five in each of two parts), each the requests answered in it: the disk that
    // the uploads sync to has spells of seconds at a third of its pace, and one of 3 s took a whole 30 s's rate down by
    // 7%; the first seconds' sign-ins took the server three times the processor time of a later second. On a slower
    // machine a run's seconds kept a level of its own (medians of 30 s of 939-1,362 in six runs by name), which no
    // count of seconds evened out: of the same runs, the first 15 s moved 13.8% from run to run (sd), the first
    // 20 13.7% and all 30 12.4%, each with four of five pairs in a row more than a tenth apart, and the 15 read 3%
    // higher than the 20 and 9% higher than the 30, as later seconds went slower. The seconds fewer also leave fewer
    // uploads to check and files to remove (35,000 files took 5.3 s to remove there). Ten rather than 15, as on a
    // machine whose frames ran at under half the pace the bench outgrew its five minutes, and no count of seconds
    // evened out a run's level.
    const auto warmUp = IsFull(scale) ? std::chrono::seconds(3) : std::chrono::seconds(0);
    seconds = IsFull(scale) ? seconds : 1;
    const auto round = IsFull(scale) ? std::chrono::seconds(1) : std::chrono::seconds(3);
    struct Upload {
        std::string name;
        std::string digest;
    };
    std::vector<std::string> savegames;
    for (size_t size = 1 << 10; size <= (1 << 20) * 3 / 4; size *= 2) {
        savegames.push_back(Savegame(size));
    }
    std::mutex mutex;
    std::vector<Upload> acknowledged;
    std::atomic<int64_t> requests = 0;
    std::atomic<int64_t> failures = 0;
    const auto begin = Clock::now() + warmUp;
    const auto end = begin + round * seconds;
    std::vector<double> rates;
    std::jthread counter([&] {
        std::this_thread::sleep_until(begin);
        int64_t before = requests;
        for (auto next = begin + round; next <= end; next += round) {
            std::this_thread::sleep_until(next);
            const int64_t answered = requests;
            rates.push_back(static_cast<double>(answered - before) / std::chrono::duration<double>(round).count());
            before = answered;
        }
    });
    InThreads(clients, [&](int index) {
        std::mt19937 random(static_cast<unsigned>(index));
        Client user(server);
        user.SignInAnonymously();
        ++requests;
        std::deque<Upload> lastTen;
        std::string lastCover;
        const auto count = [&](bool isAnswered) { ++(isAnswered ? requests : failures); };
        for (int step = 0; Clock::now() < end; ++step) {
            const unsigned roll = random() % 100;
            if (roll < 5) {
                if (roll % 2 == 0) {
                    user.SignInAnonymously();
                    lastTen.clear();
                    lastCover.clear();
                    count(true);
                } else {
                    count(user.Refresh());
                }
            } else if (roll < 40) {
                count(user.Ask("{ listGames(limit: 50) { id slug title coverPicture numberOfLikes } "
                               "listGameDraftsByUserId(limit: 20) { id idInTheDevice savegame coverPicture } }")
                          .status == 200);
            } else if (roll < 70) {
                const std::string& savegame = savegames[random() % savegames.size()];
                const Answer answer =
                    user.SendForm("/express/game-draft/", DraftForm(fmt::format("d{}-{}", index, step), savegame));
                count(answer.status == 201);
                if (answer.status == 201) {
                    const Json draft = ParseJson(answer.body, "draft");
                    lastTen.push_back({draft.at("savegame"), Sha256(savegame)});
                    lastCover = draft.at("coverPicture");
                    if (lastTen.size() > 10) {
                        lastTen.pop_front();
                    }
                    const std::scoped_lock lock(mutex);
                    acknowledged.push_back(lastTen.back());
                }
            } else if (roll < 95) {
                if (lastTen.empty()) {
                    continue;
                }
                const Upload& upload = lastTen[random() % lastTen.size()];
                const Answer answer = user.Send("GET", "/uploads/games-drafts/" + upload.name);
                if (answer.status == 200 && Sha256(answer.body) != upload.digest) {
                    throw std::runtime_error("a download differs from its upload: " + upload.name);
                }
                count(answer.status == 200);
            } else if (!lastCover.empty()) {
                count(user.Send("GET", ResizePath("uploads/games-drafts/" + lastCover, 256, 144)).status == 200);
            }
        }
    });
    counter.join();
    // Every acknowledged upload is whole, afterwards as during the crowd; the checkers share them out.
    constexpr int Checkers = 16;
    InThreads(Checkers, [&](int index) {
        const Client checker(server);
        for (size_t each = static_cast<size_t>(index); each < acknowledged.size(); each += Checkers) {
            const Upload& upload = acknowledged[each];
            const Answer answer = checker.Send("GET", "/uploads/games-drafts/" + upload.name);
            if (answer.status != 200 || Sha256(answer.body) != upload.digest) {
                throw std::runtime_error("an acknowledged upload is lost or damaged: " + upload.name);
            }
        }
    });
    if (failures * 100 > requests) {
        throw std::runtime_error(fmt::format("{} of {} requests failed", failures.load(), requests + failures));
    }
    return Rounds(std::move(rates), rounds);
}

}  // namespace tavrik::load
