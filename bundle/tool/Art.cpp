/*
 * Renders the picture for a named role. roles.txt in the art directory maps each role to an SVG
 * file and KEY=value parameters. render expands that file's include directives and {{KEY}}
 * placeholders, checks the size it declares, and takes its text elements out. librsvg draws the
 * remaining shapes into a cairo image enlarged by an integer scale, which is copied without
 * premultiplied alpha into a Raster. The text is then drawn on top with FreeType faces through
 * drawText; faces are kept per weight and pixel size across calls.
 */
#include "Art.h"

#include "Bytes.h"
#include "FreeTypeFace.h"

#include <algorithm>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <librsvg/rsvg.h>
#include <stdexcept>

namespace bundle {

namespace {

    std::string readText(const std::string& path)
    {
        Bytes b = readFile(path);
        return std::string(b.begin(), b.end());
    }

    // ':' and '-' count as name characters, so names such as xlink:href and font-size are read
    // whole.
    bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':'; }

    // name="value" pairs of a tag or directive; unquoted values end at white space.
    std::map<std::string, std::string> attributes(const std::string& s)
    {
        std::map<std::string, std::string> out;
        size_t i = 0, n = s.size();
        // Characters that cannot start a name are skipped, and a name with no '=' after it is
        // dropped. So " x=\"1\" y=2 bold" gives x → 1 and y → 2, and a later duplicate name
        // overwrites the earlier one.
        while (i < n) {
            while (i < n && !isNameChar(s[i]))
                ++i;
            size_t start = i;
            while (i < n && isNameChar(s[i]))
                ++i;
            std::string name = s.substr(start, i - start);
            while (i < n && s[i] == ' ')
                ++i;
            if (i >= n || s[i] != '=')
                continue;
            ++i;
            while (i < n && s[i] == ' ')
                ++i;
            std::string value;
            // A quoted value may hold spaces and the other kind of quote; an unquoted one ends at
            // the first white space.
            if (i < n && (s[i] == '"' || s[i] == '\'')) {
                char q = s[i++];
                size_t end = s.find(q, i);
                if (end == std::string::npos)
                    throw std::runtime_error("unterminated quoted value of " + name);
                value = s.substr(i, end - i);
                i = end + 1;
            } else {
                size_t end = i;
                while (end < n && !std::isspace(static_cast<unsigned char>(s[end])))
                    ++end;
                value = s.substr(i, end - i);
                i = end;
            }
            if (!name.empty())
                out[name] = value;
        }
        return out;
    }

    // Replaces each {{KEY}} in one pass from left to right, and text that has been put in is not
    // scanned again. fill="{{C}}" with C=#fff gives fill="#fff". A key with no value is an error
    // rather than an empty string.
    std::string substitute(
        const std::string& text, const std::map<std::string, std::string>& params, const std::string& where)
    {
        std::string out;
        size_t pos = 0, open;
        while ((open = text.find("{{", pos)) != std::string::npos) {
            size_t close = text.find("}}", open);
            if (close == std::string::npos)
                throw std::runtime_error(where + ": unclosed {{");
            std::string key = text.substr(open + 2, close - open - 2);
            auto it = params.find(key);
            if (it == params.end())
                throw std::runtime_error(where + ": parameter {{" + key + "}} has no value");
            out += text.substr(pos, open - pos) + it->second;
            pos = close + 2;
        }
        return out + text.substr(pos);
    }

    // Keeps what lies between the end of the first <svg ...> start tag and the last </svg>, so an
    // included document gives up its root element and attributes and only its content is spliced
    // in.
    std::string svgInner(const std::string& doc, const std::string& where)
    {
        size_t svg = doc.find("<svg");
        size_t open = svg == std::string::npos ? svg : doc.find('>', svg);
        size_t close = doc.rfind("</svg>");
        if (open == std::string::npos || close == std::string::npos || close < open)
            throw std::runtime_error(where + ": not an SVG document");
        return doc.substr(open + 1, close - open - 1);
    }

    // Returns 0xAARRGGBB with alpha FF, or 0 for no colour; withOpacity and the outline check both
    // rely on that 0. The short form doubles each digit: #abc becomes aabbcc, giving 0xFFAABBCC.
    uint32_t parseColour(const std::string& v, const std::string& where)
    {
        if (v == "none" || v.empty())
            return 0;
        if (v == "white")
            return 0xFFFFFFFF;
        if (v == "black")
            return 0xFF000000;
        if (v[0] == '#' && (v.size() == 7 || v.size() == 4)) {
            std::string h = v.size() == 7 ? v.substr(1) : std::string { v[1], v[1], v[2], v[2], v[3], v[3] };
            return 0xFF000000u | uint32_t(std::stoul(h, nullptr, 16));
        }
        throw std::runtime_error(where + ": colour \"" + v + "\" (use #rrggbb)");
    }

    // The opacity replaces the alpha byte: 0.5 gives lround(127.5) = 128, so 0x80RRGGBB. A colour
    // of 0 is left at 0, so an opacity cannot make "none" visible.
    uint32_t withOpacity(uint32_t colour, const std::map<std::string, std::string>& a, const char* key)
    {
        auto it = a.find(key);
        if (it == a.end() || colour == 0)
            return colour;
        double o = std::stod(it->second);
        return (uint32_t(std::lround(std::clamp(o, 0.0, 1.0) * 255)) << 24) | (colour & 0xFFFFFF);
    }

    // Turns the five named XML entities and numeric references into UTF-8. For example, &#233;
    // becomes the two bytes 0xC3 0xA9.
    std::string decodeEntities(const std::string& s)
    {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '&') {
                out += s[i];
                continue;
            }
            size_t semi = s.find(';', i);
            std::string e = s.substr(i + 1, semi - i - 1);
            if (e == "amp")
                out += '&';
            else if (e == "lt")
                out += '<';
            else if (e == "gt")
                out += '>';
            else if (e == "quot")
                out += '"';
            else if (e == "apos")
                out += '\'';
            else if (!e.empty() && e[0] == '#') {
                unsigned long cp
                    = e.size() > 1 && e[1] == 'x' ? std::stoul(e.substr(2), nullptr, 16) : std::stoul(e.substr(1));
                if (cp < 0x80)
                    out += char(cp);
                else if (cp < 0x800) {
                    out += char(0xC0 | (cp >> 6));
                    out += char(0x80 | (cp & 0x3F));
                } else {
                    out += char(0xE0 | (cp >> 12));
                    out += char(0x80 | ((cp >> 6) & 0x3F));
                    out += char(0x80 | (cp & 0x3F));
                }
            } else
                throw std::runtime_error("unknown entity &" + e + ";");
            // i moves to the semicolon, and the loop's ++i steps past it.
            i = semi;
        }
        return out;
    }

    // Positions and sizes are in SVG user units and are scaled only when drawn. anchor is 0 for
    // start, 1 for middle and 2 for end.
    struct TextItem {
        double x = 0, y = 0, size = 12, spacing = 0, strokeWidth = 0;
        bool bold = false;
        int anchor = 0;
        TextStyle style;
        std::string text;
    };

    // Takes the text elements out of a document, with the translations of the groups around them.
    std::string extractTexts(const std::string& doc, std::vector<TextItem>& texts, const std::string& where)
    {
        std::string out;
        // The three stacks are pushed and popped together for each <g>. They hold the summed
        // translation, whether every enclosing group only translates, and the text properties the
        // groups pass down. Their bottom entries stand for the document root.
        std::vector<std::pair<double, double>> stack { { 0, 0 } };
        std::vector<bool> plain { true };
        // Text properties a group passes down to the text elements inside it.
        std::vector<std::map<std::string, std::string>> inherited { {} };
        size_t pos = 0;
        while (true) {
            size_t lt = doc.find('<', pos);
            if (lt == std::string::npos) {
                out += doc.substr(pos);
                break;
            }
            // A comment is copied through whole, so tags written inside it are never parsed.
            if (doc.compare(lt, 4, "<!--") == 0) {
                size_t end = doc.find("-->", lt);
                out += doc.substr(pos, end + 3 - pos);
                pos = end + 3;
                continue;
            }
            size_t gt = doc.find('>', lt);
            if (gt == std::string::npos)
                throw std::runtime_error(where + ": unclosed tag");
            std::string tag = doc.substr(lt, gt - lt + 1);
            bool selfClosing = tag.size() > 2 && tag[tag.size() - 2] == '/';
            // A text element is cut out of the output and recorded, and its own attributes
            // override the ones inherited from its groups.
            if (tag.compare(0, 5, "<text") == 0 && (tag[5] == ' ' || tag[5] == '>')) {
                size_t end = doc.find("</text>", gt);
                if (end == std::string::npos)
                    throw std::runtime_error(where + ": <text> without </text>");
                std::string content = doc.substr(gt + 1, end - gt - 1);
                if (content.find('<') != std::string::npos)
                    throw std::runtime_error(where + ": a <text> may hold only characters (no tspan)");
                if (!plain.back())
                    throw std::runtime_error(where + ": a <text> inside a group that is scaled or rotated");
                auto a = inherited.back();
                for (const auto& [k, v] : attributes(tag.substr(5, tag.size() - 6)))
                    a[k] = v;
                TextItem t;
                // Each coordinate is shifted by the sum of the enclosing groups' translations.
                t.x = std::stod(a.count("x") ? a["x"] : "0") + stack.back().first;
                t.y = std::stod(a.count("y") ? a["y"] : "0") + stack.back().second;
                t.size = std::stod(a.count("font-size") ? a["font-size"] : "12");
                t.bold = a["font-weight"] == "bold" || a["font-weight"] == "700";
                t.anchor = a["text-anchor"] == "middle" ? 1 : a["text-anchor"] == "end" ? 2 : 0;
                t.spacing = a.count("letter-spacing") ? std::stod(a["letter-spacing"]) : 0;
                t.style.fill
                    = withOpacity(parseColour(a.count("fill") ? a["fill"] : "black", where), a, "fill-opacity");
                t.style.outline = withOpacity(parseColour(a["stroke"], where), a, "stroke-opacity");
                // A default stroke width of 1 applies only when an outline colour is set.
                t.strokeWidth = a.count("stroke-width") ? std::stod(a["stroke-width"]) : (t.style.outline ? 1 : 0);
                t.style.shadow = withOpacity(parseColour(a["data-shadow"], where), a, "data-shadow-opacity");
                t.text = decodeEntities(content);
                texts.push_back(t);
                out += doc.substr(pos, lt - pos);
                pos = end + 7;
                continue;
            }
            // A transform other than translate(x,y) or translate(x y) marks this group, and every
            // group inside it, as not plain, so any text in it is rejected. A self-closing <g/> is
            // not pushed, since no </g> will pop it.
            if (tag.compare(0, 2, "<g") == 0 && (tag[2] == ' ' || tag[2] == '>' || tag[2] == '/') && !selfClosing) {
                auto a = attributes(tag.substr(2, tag.size() - 3));
                double dx = 0, dy = 0;
                bool isPlain = plain.back();
                if (a.count("transform")) {
                    const std::string& tr = a["transform"];
                    if (std::sscanf(tr.c_str(), "translate(%lf,%lf)", &dx, &dy) != 2
                        && std::sscanf(tr.c_str(), "translate(%lf %lf)", &dx, &dy) != 2)
                        isPlain = false;
                }
                stack.push_back({ stack.back().first + dx, stack.back().second + dy });
                plain.push_back(isPlain);
                auto passed = inherited.back();
                for (const char* k :
                    { "font-size", "font-weight", "fill", "fill-opacity", "text-anchor", "letter-spacing" })
                    if (a.count(k))
                        passed[k] = a[k];
                inherited.push_back(passed);
            } else if (tag.compare(0, 4, "</g>") == 0) {
                if (stack.size() <= 1)
                    throw std::runtime_error(where + ": </g> without <g>");
                stack.pop_back();
                plain.pop_back();
                inherited.pop_back();
            }
            out += doc.substr(pos, gt + 1 - pos);
            pos = gt + 1;
        }
        return out;
    }

    // Splits on white space outside double quotes and drops the quotes. A pair of quotes counts as
    // content even when empty: title "A B" K="" gives title, A B and K=.
    std::vector<std::string> tokens(const std::string& line)
    {
        std::vector<std::string> out;
        std::string cur;
        bool quoted = false, any = false;
        for (char c : line) {
            if (c == '"') {
                quoted = !quoted;
                any = true;
            } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
                if (any || !cur.empty())
                    out.push_back(cur);
                cur.clear();
                any = false;
            } else
                cur += c;
        }
        if (any || !cur.empty())
            out.push_back(cur);
        return out;
    }

} // namespace

// Parses roles.txt into the role table, one ROLE FILE KEY=value... line at a time. Errors are
// reported as path:line. Lines starting with '#', empty lines and lines of only spaces are
// skipped.
ArtRenderer::ArtRenderer(std::string artDir, std::string regularFont, std::string boldFont)
    : m_dir(std::move(artDir))
    , m_regular(std::move(regularFont))
    , m_bold(std::move(boldFont))
{
    std::string path = m_dir + "/roles.txt";
    std::string table = readText(path);
    size_t pos = 0;
    int line = 0;
    while (pos < table.size()) {
        size_t nl = table.find('\n', pos);
        std::string l = table.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? table.size() : nl + 1;
        ++line;
        if (l.empty() || l[0] == '#')
            continue;
        std::vector<std::string> t = tokens(l);
        if (t.empty())
            continue;
        if (t.size() < 2)
            throw std::runtime_error(path + ":" + std::to_string(line) + ": a role needs a source file");
        Entry e;
        e.file = t[1];
        for (size_t i = 2; i < t.size(); ++i) {
            size_t eq = t[i].find('=');
            if (eq == std::string::npos)
                throw std::runtime_error(path + ":" + std::to_string(line) + ": \"" + t[i] + "\" is not KEY=value");
            e.params[t[i].substr(0, eq)] = t[i].substr(eq + 1);
        }
        // A role listed twice is an error; the later line does not replace the earlier one.
        if (m_table.count(t[0]))
            throw std::runtime_error(path + ":" + std::to_string(line) + ": " + t[0] + " is listed twice");
        m_table[t[0]] = e;
    }
}

ArtRenderer::~ArtRenderer() = default;

// A face is created on the first request for its weight and pixel size and is reused by later
// renders.
const FreeTypeFace& ArtRenderer::face(bool bold, int pixelSize)
{
    auto& slot = m_faces[{ bold, pixelSize }];
    if (!slot)
        slot = std::make_unique<FreeTypeFace>(bold ? m_bold : m_regular, pixelSize);
    return *slot;
}

// Replaces each include directive with the expanded content of the named file. The directive's own
// attributes are substituted first, and all of them except file are added to, or override, the
// parameters passed down. Nesting deeper than 8 stops include cycles.
std::string ArtRenderer::expand(
    const std::string& text, const std::map<std::string, std::string>& params, const std::string& where, int depth)
{
    if (depth > 8)
        throw std::runtime_error(where + ": includes nest too deep");
    std::string out;
    size_t pos = 0, at;
    while ((at = text.find("<!--#include", pos)) != std::string::npos) {
        size_t end = text.find("-->", at);
        if (end == std::string::npos)
            throw std::runtime_error(where + ": unclosed include");
        auto a = attributes(substitute(text.substr(at + 12, end - at - 12), params, where));
        if (!a.count("file"))
            throw std::runtime_error(where + ": include without file=");
        std::map<std::string, std::string> merged = params;
        for (const auto& [k, v] : a)
            if (k != "file")
                merged[k] = v;
        std::string file = a["file"];
        out += text.substr(pos, at - pos);
        out += expand(svgInner(readText(m_dir + "/" + file), file), merged, file, depth + 1);
        pos = end + 3;
    }
    return substitute(out + text.substr(pos), params, where);
}

Raster ArtRenderer::render(const std::string& role, int width, int height, int scale)
{
    auto it = m_table.find(role);
    if (it == m_table.end())
        throw std::runtime_error(m_dir + "/roles.txt: no entry for " + role);
    const Entry& e = it->second;
    std::string where = m_dir + "/" + e.file + " (" + role + ")";
    std::map<std::string, std::string> params = e.params;
    // ROLE is always set to the role's name and overrides a ROLE given in roles.txt.
    params["ROLE"] = role;
    std::string doc = expand(readText(m_dir + "/" + e.file), params, where, 0);

    // The root's width and height, rounded, must equal the role's size in user units, so
    // width="639.6" passes as 640. A missing width or height counts as 0 and fails.
    size_t svg = doc.find("<svg");
    auto rootAttrs = attributes(doc.substr(svg + 4, doc.find('>', svg) - svg - 4));
    int declaredW = int(std::lround(std::stod(rootAttrs["width"].empty() ? "0" : rootAttrs["width"])));
    int declaredH = int(std::lround(std::stod(rootAttrs["height"].empty() ? "0" : rootAttrs["height"])));
    if (declaredW != width || declaredH != height)
        throw std::runtime_error(where + ": declares " + std::to_string(declaredW) + "x" + std::to_string(declaredH)
            + " but the role is " + std::to_string(width) + "x" + std::to_string(height));

    std::vector<TextItem> texts;
    std::string shapes = extractTexts(doc, texts, where);

    GError* error = nullptr;
    RsvgHandle* handle
        = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(shapes.data()), shapes.size(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unknown";
        if (error)
            g_error_free(error);
        throw std::runtime_error(where + ": SVG does not parse: " + message);
    }
    // The viewport maps the document onto the enlarged image, so scale 2 renders a 640 x 960
    // document at 1280 x 1920.
    int pw = width * scale, ph = height * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport { 0, 0, double(pw), double(ph) };
    gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::string message = error ? error->message : "unknown";
        if (error)
            g_error_free(error);
        cairo_surface_destroy(surface);
        throw std::runtime_error(where + ": SVG does not render: " + message);
    }
    // The flush is needed before the pixel memory is read directly.
    cairo_surface_flush(surface);
    Raster out(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ph; ++y) {
        // Rows are read at cairo's stride, which can be wider than pw * 4 bytes.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < pw; ++x) {
            uint32_t p = row[x];
            // Cairo's ARGB32 pixels are premultiplied native-endian words. Dividing each channel
            // by alpha, with rounding, recovers the plain colour: c = 64 and a = 128 give (16320 +
            // 64) / 128 = 128. Bytes are stored as red, green, blue, alpha, and fully transparent
            // pixels become all zero.
            int a = int(p >> 24);
            uint8_t* d = out.at(x, y);
            for (int k = 0; k < 3; ++k) {
                int c = int((p >> (16 - 8 * k)) & 0xFF);
                d[k] = uint8_t(a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a));
            }
            d[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);

    // Text is drawn after all shapes, so it lies over them whatever its place in the document.
    for (const TextItem& t : texts) {
        TextStyle style = t.style;
        // The outline radius is half the stroke width in pixels and at least 1 when there is an
        // outline: a width of 1 at scale 3 gives lround(1.5) = 2.
        style.outlineRadius = int(std::lround(t.strokeWidth * scale / 2));
        if (style.outline && style.outlineRadius < 1)
            style.outlineRadius = 1;
        style.shadowOffset = scale;
        // The font size in pixels is font-size times scale, rounded, so 13 at scale 2 asks for a
        // 26-pixel face.
        const FreeTypeFace& f = face(t.bold, int(std::lround(t.size * scale)));
        drawText(out, f, t.text, t.x * scale, int(std::lround(t.y * scale)), t.anchor, style,
            int(std::lround(t.spacing * scale)));
    }
    return out;
}

} // namespace bundle
