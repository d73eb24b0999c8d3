// The HTTP client over libcurl: one multi handle driven by the worker thread, answers queued for the main
// thread, which the engine clock drains while anything is pending.
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace tk {

namespace {

// Carries each request from send() to its callback across two threads. The main thread notes the
// callback in pending_ under a new id and gives the worker a Job; the worker turns it into a
// Transfer, runs it in libcurl and queues the response under the same id, which deliver() matches
// to the callback. The threads share the incoming and done queues and the stopping flag, all under
// the worker's mutex, and callbacks run with that mutex released. Timeouts, size limit and socket
// are settled when a request is sent, so later changes to the settings leave it alone.
constexpr const char* DELIVER_KEY = "tk.http.deliver";
constexpr int MAX_HOST_CONNECTIONS = 4;

struct Job {
    unsigned long long id;
    HttpRequest request;
    int connectTimeout;
    int readTimeout;
    std::size_t maxBodyBytes;
    std::string unixSocket;  // empty: over the network
};

// One request on the wire: its easy handle and what it has received so far.
struct Transfer {
    unsigned long long id;
    // Owns the bytes being sent, because CURLOPT_POSTFIELDS keeps the pointer and copies nothing.
    std::string postBody;
    // libcurl keeps this list by pointer too, so it is freed after the easy handle is cleaned up.
    curl_slist* headers = nullptr;
    std::size_t maxBodyBytes;
    bool tooLarge = false;
    HttpResponse response;
};

// Whether `url` is `origin` itself or a path or query below it ("http://a" is not "http://ab").
bool isAtOrBelow(const std::string& url, const std::string& origin) {
    if (url.compare(0, origin.size(), origin) != 0) return false;
    return url.size() == origin.size() || url[origin.size()] == '/' || url[origin.size()] == '?';
}

size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit passes. With the default of 16777216 bytes, 16777000 received
    // plus a chunk of 300 makes 16777300 and ends the transfer; the flag lets finish() tell this
    // from other write errors.
    if (transfer->response.body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// libcurl copies the URL and socket path, so the Job may go afterwards, but it keeps pointers into
// `transfer`, which must stay at one address until the handle is cleaned up.
CURL* makeEasy(Job& job, Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, job.request.url.c_str());
    if (!job.unixSocket.empty()) curl_easy_setopt(easy, CURLOPT_UNIX_SOCKET_PATH, job.unixSocket.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(std::max(1, job.connectTimeout)));
    // Bounds the whole transfer, connecting included: with a connect timeout of 90 and a read
    // timeout of 60, the request ends after 60 seconds.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(std::max(1, job.readTimeout)));
    // Refuses an answer whose announced length is over the limit before its body is read;
    // receive() covers lengths that are not announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    for (const std::string& line : job.request.headers)
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    if (job.request.method == "POST") {
        transfer.postBody = std::move(job.request.body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.postBody.size()));
    } else if (job.request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
    }
    return easy;
}

}  // namespace

struct HttpClient::Worker {
    Worker() : multi(curl_multi_init()) {
        // More requests to one server wait for a free connection instead of opening one each.
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(MAX_HOST_CONNECTIONS));
        // Started in the constructor's body, when the mutex and queues declared after `thread`
        // already exist; run() uses them at once.
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        // Cuts short a poll in progress, so that join() need not wait for its timeout. The multi
        // handle is cleaned up after the join because run() uses it to the end.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void add(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }
    std::vector<std::pair<unsigned long long, HttpResponse>> takeAnswers() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::pair<unsigned long long, HttpResponse>> answers(
            std::make_move_iterator(done.begin()), std::make_move_iterator(done.end()));
        done.clear();
        return answers;
    }

    // The worker's loop. Stopping abandons queued jobs and running transfers without an answer.
    void run() {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<Job> jobs;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                // Takes the whole queue in one step, so the lock is free while the requests are
                // started and add() does not block the main thread for long.
                jobs.swap(incoming);
            }
            for (Job& job : jobs) start(job, active);
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result, active);
            }
            // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup
            // sent before this call makes it return at once, so a job added since the swap is not
            // held up.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(transfer->headers);
        }
    }

    void start(Job& job, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->maxBodyBytes = job.maxBodyBytes;
        CURL* easy = makeEasy(job, *transfer);
        if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
            // A failed start is answered through the same queue as other results, so its callback
            // also runs from deliver() and not inside send().
            if (easy) curl_easy_cleanup(easy);
            curl_slist_free_all(transfer->headers);
            transfer->response.error = "the request could not be started";
            answer(*transfer);
            return;
        }
        // Moves the pointer and not the Transfer, so the addresses given to libcurl stay valid.
        active.emplace(easy, std::move(transfer));
    }

    void finish(CURL* easy, CURLcode result, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
        auto found = active.find(easy);
        if (found == active.end()) return;
        Transfer& transfer = *found->second;
        HttpResponse& response = transfer.response;
        if (result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            // Redirects are not followed, so a 302 ends here as a failure with "HTTP status 302".
            // The body of such an answer is kept.
            response.succeeded = response.status >= 200 && response.status < 300;
            if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.status);
        } else {
            // A partial body is dropped, and the status stays 0 even if a status line had arrived.
            response.body.clear();
            response.error = transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED
                                 ? "answer larger than " + std::to_string(transfer.maxBodyBytes) + " bytes"
                                 : curl_easy_strerror(result);
        }
        answer(transfer);
        // The handle leaves the multi handle before its cleanup; the header list and the Transfer
        // go last, since the handle points to them.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
        active.erase(found);
    }

    void answer(Transfer& transfer) {
        std::lock_guard<std::mutex> lock(mutex);
        done.emplace_back(transfer.id, std::move(transfer.response));
    }

    CURLM* multi;
    std::thread thread;
    std::mutex mutex;
    std::deque<Job> incoming;
    std::deque<std::pair<unsigned long long, HttpResponse>> done;
    bool stopping = false;
};

namespace {
// Kept apart from the client so that hasInstance() can ask without constructing it.
bool& created() {
    static bool flag = false;
    return flag;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    created() = true;
    return &client;
}

bool HttpClient::hasInstance() { return created(); }

// Runs before the first Worker exists, since that one calls curl_multi_init().
HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpClient::~HttpClient() { worker_.reset(); }

// At least 1, because libcurl reads 0 as its own default here and as no limit for the whole
// transfer.
void HttpClient::setTimeoutForConnect(int seconds) { connectTimeout_ = std::max(1, seconds); }

void HttpClient::setTimeoutForRead(int seconds) { readTimeout_ = std::max(1, seconds); }

void HttpClient::setUnixSocket(std::string origin, std::string socketPath) {
    socketOrigin_ = std::move(origin);
    socketPath_ = std::move(socketPath);
}

void HttpClient::send(HttpRequest request, Callback callback) {
    // The false marks a request without an owner: an empty weak_ptr counts as expired, so
    // deliver() would otherwise drop the callback.
    enqueue(std::move(request), {std::move(callback), {}, false});
}

void HttpClient::send(HttpRequest request, Callback callback, std::weak_ptr<const void> owner) {
    enqueue(std::move(request), {std::move(callback), std::move(owner), true});
}

void HttpClient::enqueue(HttpRequest request, Pending pending) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    const unsigned long long id = nextId_++;
    pending_.emplace_back(id, std::move(pending));
    const int connectTimeout = request.connectTimeout > 0 ? request.connectTimeout : connectTimeout_;
    const std::size_t maxBodyBytes = request.maxBodyBytes > 0 ? request.maxBodyBytes : maxBodyBytes_;
    // Worked out before the request, and its URL with it, is moved into the job.
    std::string socket = !socketPath_.empty() && isAtOrBelow(request.url, socketOrigin_) ? socketPath_ : "";
    worker_->add({id, std::move(request), connectTimeout, readTimeout_, maxBodyBytes, std::move(socket)});
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isScheduled(DELIVER_KEY, nullptr))
        scheduler->schedulePerFrame([this](float) { deliver(); }, nullptr, 0, false, DELIVER_KEY);
}

void HttpClient::deliver() {
    if (worker_) {
        for (auto& [id, response] : worker_->takeAnswers()) {
            auto found = std::find_if(pending_.begin(), pending_.end(),
                                      [id = id](const auto& p) { return p.first == id; });
            if (found == pending_.end()) continue;  // cancelled
            Pending pending = std::move(found->second);
            // Removed before the callback runs, because the callback may call send() or
            // cancelAll() and change pending_.
            pending_.erase(found);
            if (pending.owned && pending.owner.expired()) continue;
            if (pending.callback) pending.callback(response);
        }
    }
    // Checked after the callbacks, so a request sent from one of them keeps the delivery
    // scheduled.
    if (pending_.empty()) Director::getInstance()->getScheduler()->unschedule(DELIVER_KEY, nullptr);
}

std::size_t HttpClient::pendingCount() const { return pending_.size(); }

// Transfers already with the worker run on; their answers find no entry in pending_ and are
// discarded by a later deliver(). Ids are not reused, so they cannot reach a newer request's
// callback.
void HttpClient::cancelAll() {
    pending_.clear();
    Director::getInstance()->getScheduler()->unschedule(DELIVER_KEY, nullptr);
}

}  // namespace tk
