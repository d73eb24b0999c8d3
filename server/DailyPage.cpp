// The daily board's page: one small document, its style inline, sized for a phone first.
#include "server/DailyPage.h"

#include "common/DigitGroups.h"

namespace tessark::server {

namespace {

// Builds the whole daily page as one string, with its style inside it. dailyPage() writes the
// head, the heading and the time left, then has appendBoard() add one section for each of the two
// boards to the same string. Days and player names pass through escapeHtml() on the way in, while
// titles and the style go in raw and so must stay constants of this code. The class names in the
// style have to match those in the markup.
const char* const kStyle =
    "*{box-sizing:border-box}"
    "body{margin:0;padding:16px;background:#1d1f33;color:#f4f1e8;"
    "font:16px/1.4 system-ui,-apple-system,'Segoe UI',Roboto,'Noto Sans',sans-serif}"
    "main{max-width:34rem;margin:0 auto}"
    "h1{font-size:1.6rem;margin:0 0 .25rem;color:#ffb347}"
    "p.note{margin:0 0 1.25rem;color:#b9b6c9}"
    "section{background:#2a2d48;border-radius:12px;padding:12px 14px;margin:0 0 16px}"
    "h2{font-size:1.15rem;margin:0 0 .5rem;color:#7fd8d0}"
    "table{width:100%;border-collapse:collapse}"
    "th,td{padding:6px 4px;text-align:left;border-top:1px solid #3b3f62}"
    "th{font-weight:600;color:#b9b6c9;border-top:0}"
    "td.rank{width:3rem;color:#ffd36b;font-weight:700}"
    "td.name{overflow-wrap:anywhere}"
    "td.score,th.score{text-align:right;font-variant-numeric:tabular-nums}"
    "p.empty{margin:.25rem 0;color:#b9b6c9}"
    "span.left{white-space:nowrap;color:#f4f1e8}";

// Rows keep the order and the ranks they arrive with; nothing is sorted or numbered here.
void appendBoard(std::string& html, const char* title, const DailyPageBoard& board) {
    html += "<section><h2>" + std::string(title) + " &middot; " + escapeHtml(board.day) + "</h2>";
    // This branch closes its own section, because it returns before the closing tags at the end.
    if (board.entries.empty()) {
        html += "<p class=\"empty\">No proven scores yet.</p></section>";
        return;
    }
    html += "<table><thead><tr><th>#</th><th>Player</th><th class=\"score\">Score</th></tr></thead><tbody>";
    for (const LeaderboardEntry& entry : board.entries) {
        html += "<tr><td class=\"rank\">" + std::to_string(entry.rank) + "</td><td class=\"name\">" +
                escapeHtml(entry.name) + "</td><td class=\"score\">" +
                groupThousands(std::to_string(entry.score), false) + "</td></tr>";
    }
    html += "</tbody></table></section>";
}

}  // namespace

// Reads the source once and writes to a second string, so the ampersand that opens an entity is
// not escaped again. Both quote characters are covered, which lets the result stand inside a
// quoted attribute too. Bytes of multi-byte UTF-8 characters match none of the cases and are
// copied unchanged.
std::string escapeHtml(const std::string& text) {
    std::string escaped;
    // Only a lower bound: the string still grows when a character is replaced by its longer
    // entity.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string dailyPage(const DailyPageBoard& today, const DailyPageBoard& yesterday, int64_t secondsLeft) {
    // Expects a value that is not negative. Both divisions round down: 7384 seconds give 2 h, and
    // the remaining 184 give 3 min, so the last minute of the day shows 0 h 0 min. The text is
    // fixed when the page is built and does not count down in the browser.
    const int64_t hours = secondsLeft / 3600;
    const int64_t minutes = secondsLeft % 3600 / 60;
    std::string html =
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
        "<title>Tessark daily board " +
        escapeHtml(today.day) + "</title><style>" + kStyle +
        "</style></head><body><main><h1>Tessark daily board</h1><p class=\"note\">One board for everyone "
        "each day, scores proven by the server. Next board in <span class=\"left\">" +
        std::to_string(hours) + " h " + std::to_string(minutes) + " min</span> (UTC midnight).</p>";
    appendBoard(html, "Today", today);
    appendBoard(html, "Yesterday (final)", yesterday);
    html += "</main></body></html>\n";
    return html;
}

}  // namespace tessark::server
