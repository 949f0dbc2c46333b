// Skins and their attachments: regions, meshes (linked ones too), bounding boxes, paths,
// points and clipping polygons, with their atlas images (or runs of images).
#include <algorithm>
#include <cmath>

#include "engine/skeleton/internal/SkeletonReader.h"

namespace eng::skeleton_json {

// Counts the attachments of every skin before any is read, so that the stores below grow once.
// Both skin layouts are walked; a value of the wrong kind counts as nothing here and is left to
// the reading pass to report.
void Reader::reserveAttachments(const Value& skins) {
    size_t count = 0;
    auto add = [&](const Value& slots) {
        if (!slots.IsObject()) return;
        for (const auto& s : slots.GetObject())
            count += s.value.IsObject() ? s.value.Size() : 0;
    };
    if (skins.IsArray()) {
        for (const Value& v : skins.GetArray()) {
            Value attachments;
            if (v.IsObject() && v.find("attachments", attachments)) add(attachments);
        }
    } else if (skins.IsObject()) {
        for (const auto& m : skins.GetObject())
            add(m.value);
    }
    // The count comes from the file, so the reservation is capped; the cap is the same number of
    // attachments at which readAttachment and readShape refuse to add more.
    _data.attachments.reserve(std::min<size_t>(count, kMaxItems * 10));
    _data.attachmentKeys.reserve(_data.attachmentKeys.size() + std::min<size_t>(count, kMaxItems));
    _keys.reserve(_data.attachmentKeys.capacity());
}

// Both layouts end in readSkin, one call per skin. The first failure ends the loop, so ok() has to
// be tested after each step that can fail.
void Reader::readSkins(const Value& skins) {
    enter("skins");
    reserveAttachments(skins);
    if (skins.Size() <= kMaxItems) _data.skins.reserve(skins.Size());
    if (skins.IsArray()) {  // 3.8: [{ name, attachments, bones, ik, ... }]
        if (skins.Size() > kMaxItems) return (void)fail("too many skins");
        // The order here fixes the indices used below: 0 is the name, 1 the attachments, and
        // everything from 2 on is a list that only leads to a note when it is not empty.
        static constexpr Key kSkinKeys[] = {"name",      "attachments", "bones",  "ik",
                                            "transform", "path",        "physics"};
        for (const Value& v : skins.GetArray()) {
            if (!v.IsObject()) return (void)fail("entry is not an object");
            MaybeValue f[std::size(kSkinKeys)];
            pick<kSkinKeys>(v, f);
            std::string_view name = requiredName(f[0]);
            if (!ok()) return;
            _item = name;
            MaybeValue attachments = object(f[1], "attachments");
            for (size_t list = 2; list < std::size(kSkinKeys); ++list) {
                if (f[list] && f[list]->IsArray() && !f[list]->Empty())
                    note("bones and constraints of a skin apply whatever the skin");
            }
            readSkin(name, attachments);
            if (!ok()) return;
        }
    } else if (skins.IsObject()) {  // 3.7: { skinName: { slotName: { key: attachment } } }
        for (auto& m : skins.GetObject()) {
            std::string_view name = m.name;
            _item = name;
            if (!m.value.IsObject()) return (void)fail("not an object");
            readSkin(name, MaybeValue(m.value));
            if (!ok()) return;
        }
    } else {
        fail("neither an array nor an object");
    }
}

// Turns slot -> key -> attachment into a flat list of (slot, key, attachment index) entries,
// sorted by slot and then key with no pair twice. A skin without attachments is still added, with
// no entries. After a failure the partly filled skin remains in the data, so the caller must look
// at ok() first.
void Reader::readSkin(std::string_view name, MaybeValue attachments) {
    if (_data.findSkin(name)) return (void)fail("skin name used twice");
    // This reference holds only while no other skin is added; the reads below append attachments
    // and keys, not skins.
    Skin& skin = _data.skins.emplace_back(memory());
    skin.name.assign(name);
    if (is(name, "default")) _data.defaultSkin = static_cast<int>(_data.skins.size()) - 1;
    if (!attachments) return;
    size_t count = 0;
    for (const auto& s : attachments->GetObject())
        count += s.value.IsObject() ? s.value.Size() : 0;
    skin.entries.reserve(std::min<size_t>(count, kMaxItems * 10));
    for (auto& s : attachments->GetObject()) {
        std::string_view slotName = s.name;
        _sub = "slot", _subItem = slotName;
        auto it = _slotIndex.find(slotName);
        if (it == _slotIndex.end()) return (void)fail("no such slot");
        if (!s.value.IsObject()) return (void)fail("not an object");
        for (auto& a : s.value.GetObject()) {
            std::string_view key = a.name;
            _subItem = key;
            int index = readAttachment(a.value, key, it->second);
            if (!ok()) return;
            // A negative index while ok() still holds gives no entry: the skin goes on without
            // that attachment, as with a shape readShape gave up.
            if (index >= 0) skin.entries.push_back({it->second, internKey(key), index});
        }
        _subItem = {};
    }
    // Of one (slot, key) listed twice the first read stays; the attachment index tells the
    // order read, so a plain sort (no scratch buffer) keeps it. Editors write skins sorted.
    auto before = [](const SkinEntry& a, const SkinEntry& b) {
        if (a.slot != b.slot) return a.slot < b.slot;
        return a.key != b.key ? a.key < b.key : a.attachment < b.attachment;
    };
    if (!std::is_sorted(skin.entries.begin(), skin.entries.end(), before))
        std::sort(skin.entries.begin(), skin.entries.end(), before);
    auto same = [](const SkinEntry& a, const SkinEntry& b) {
        return a.slot == b.slot && a.key == b.key;
    };
    // Needs the sorted order, since unique drops only neighbours. Of (slot 2, key 5, attachment 7)
    // and (2, 5, 9) the first stays; attachment 9 remains in the store, but this skin no longer
    // leads to it.
    skin.entries.erase(std::unique(skin.entries.begin(), skin.entries.end(), same),
                       skin.entries.end());
    _sub = nullptr;
}

// Gives the attachment's index in the data, or -1 when there is none to enter. Regions, boxes and
// meshes are appended first and filled in place, so a failure leaves a partial one behind; points,
// paths and clipping polygons go through readShape, which appends only complete ones.
int Reader::readAttachment(const Value& v, std::string_view key, int slot) {
    if (!v.IsObject()) return fail("attachment is not an object"), -1;
    AttachmentFields f;
    pick<kAttachmentKeys>(v, f);
    std::string_view type = str(f[kType], "type", "region");
    if (!ok()) return -1;
    if (is(type, "point") || is(type, "path") || is(type, "clipping"))
        return readShape(v, key, type);
    bool linked = is(type, "linkedmesh");
    // The three mesh names are read alike: whether the vertices are weighted is told by the length
    // of their list in readVertices, not by the type.
    bool mesh = linked || is(type, "mesh") || is(type, "skinnedmesh") || is(type, "weightedmesh");
    if (type != "region" && type != "boundingbox" && !mesh) {
        return fail("unknown attachment type '%.*s'", static_cast<int>(type.size()), type.data()),
               -1;
    }
    if (_data.attachments.size() >= kMaxItems * 10) return fail("too many attachments"), -1;
    // The reference must not outlive another append to the store, which could move its elements;
    // nothing called below appends an attachment.
    Attachment& a = _data.attachments.emplace_back();
    int index = static_cast<int>(_data.attachments.size()) - 1;
    // The name has to be set before the path, which falls back on it. Under the key "hand", with
    // neither given, both become "hand" and that is the image looked up.
    a.name.assign(str(f[kName], "name", key));
    a.path.assign(str(f[kPath], "path", a.name));
    a.color = color(f[kColor], "color", Color4F());
    // An attachment is its own deform source unless resolveLinkedMeshes later points it at its
    // parent.
    a.deformSource = index;
    SequenceNames names = readSequence(f[kSequence], a);
    if (is(type, "region")) {
        readRegion(f, a, names);
    } else if (is(type, "boundingbox")) {
        a.type = AttachmentType::BoundingBox;
        // Read before the vertices because readVertices compares the list's length with this
        // count. A box of no vertices may leave the list out.
        a.vertexCount = integer(f[kVertexCount], "vertexCount", 0, 0, kMaxVertices);
        if (MaybeValue verts = array(f[kVertices], "vertices"))
            readVertices(*verts, a);
        else if (ok() && a.vertexCount > 0)
            fail("bounding box has no vertices");
    } else {
        a.type = AttachmentType::Mesh;
        a.width = num(f[kWidth], "width", 0) * _scale;
        a.height = num(f[kHeight], "height", 0) * _scale;
        if (linked) {
            std::string_view parent = str(f[kParent], "parent", {});
            if (ok() && parent.empty()) fail("linked mesh has no parent");
            std::string skinName(str(f[kSkin], "skin", "default"));
            // 4.1 calls the deform switch "timelines": it takes sequence keys too.
            bool follows = f[kTimelines] ? boolean(f[kTimelines], "timelines", true)
                                         : boolean(f[kDeform], "deform", true);
            // Only noted for now: the parent may stand in a skin not read yet, and the images
            // cannot be mapped before its UVs are copied. The frames are already sized in the
            // attachment, so the start and digit count are all that must be kept of the sequence.
            _linked.push_back({index, slot, std::string(parent), std::move(skinName), follows,
                               names.start, names.digits});
        } else {
            readMesh(f, a);
        }
        if (!linked) mapMeshImages(a, names);
    }
    return ok() ? index : -1;
}

// Works out the corners and UVs once for a single image, or once per frame of a sequence. Frames
// need quads of their own because each image may be trimmed differently.
void Reader::readRegion(const AttachmentFields& f, Attachment& a, const SequenceNames& names) {
    a.type = AttachmentType::Region;
    a.x = num(f[kX], "x", 0) * _scale;
    a.y = num(f[kY], "y", 0) * _scale;
    a.rotation = num(f[kRotation], "rotation", 0);
    a.scaleX = num(f[kScaleX], "scaleX", 1);
    a.scaleY = num(f[kScaleY], "scaleY", 1);
    // A missing size is an error here, whereas the reads below would quietly turn it into 0 and
    // give an empty quad.
    if (ok() && (!f[kWidth] || !f[kHeight])) {
        fail("region attachment needs width and height");
    }
    a.width = num(f[kWidth], "width", 0) * _scale;
    a.height = num(f[kHeight], "height", 0) * _scale;
    if (!ok()) return;
    if (a.sequence.empty()) return buildQuad(a, findRegion(a, a.path));
    // The attachment's own page, quad and UVs serve as the work space for each frame and are then
    // copied out, so after the loop they hold the last frame.
    for (Attachment::Frame& frame : a.sequence) {
        buildQuad(a, findRegion(a, framePath(a, names, &frame - a.sequence.data())));
        frame.page = a.page;
        std::copy(std::begin(a.quad), std::end(a.quad), frame.quad);
        std::copy(std::begin(a.quadUVs), std::end(a.quadUVs), frame.quadUVs);
    }
    // Puts the setup frame's image back in place of the last one built.
    const Attachment::Frame& setup = a.sequence[a.setupFrame];
    a.page = setup.page;
    std::copy(std::begin(setup.quad), std::end(setup.quad), a.quad);
    std::copy(std::begin(setup.quadUVs), std::end(setup.quadUVs), a.quadUVs);
}

// Sizes the attachment's frames and returns how their image names are numbered. Without a sequence
// the frame list stays empty, which is how the image code tells a single image from a run.
SequenceNames Reader::readSequence(const MaybeValue& v, Attachment& a) {
    SequenceNames names;
    if (!v) return names;
    if (!v->IsObject()) return fail("'sequence' is not an object"), names;
    MaybeValue count = member(*v, "count");
    if (ok() && !count) return fail("sequence has no count"), names;
    int n = integer(count, "count", 1, 1, kMaxSequence);
    names.start = integer(*v, "start", 1, 0, 1 << 24);
    names.digits = integer(*v, "digits", 0, 0, 9);
    // Checked against the count read above, so it can index the frames directly: with 4 frames it
    // may be 0 to 3.
    a.setupFrame = integer(*v, "setup", 0, 0, n - 1);
    if (ok()) a.sequence.resize(static_cast<size_t>(n));
    return names;
}

// The digit count is a minimum width, not a limit. Path "run", start 1 and 2 digits give "run03"
// for frame 2, and "run100" for frame 99.
std::string Reader::framePath(const Attachment& a, const SequenceNames& names, ptrdiff_t i) {
    std::string number = std::to_string(names.start + i);
    if (number.size() < static_cast<size_t>(names.digits))
        number.insert(0, static_cast<size_t>(names.digits) - number.size(), '0');
    return a.path + number;
}

// Fills page and UVs for the one image or for every frame; the mesh's vertices are the same in all
// of them. The region UVs must be there already, which is why linked meshes come here only once
// their parent is copied.
void Reader::mapMeshImages(Attachment& a, const SequenceNames& names) {
    if (a.sequence.empty()) {
        findRegion(a, a.path);
        return mapMeshUVs(a, a.path);
    }
    for (Attachment::Frame& frame : a.sequence) {
        std::string path = framePath(a, names, &frame - a.sequence.data());
        // Called for its effects: it sets the page that mapMeshUVs tests and fails when the image
        // is missing.
        findRegion(a, path);
        mapMeshUVs(a, path);
        frame.page = a.page;
        frame.uvs = a.uvs;
    }
    // The loop left the last frame's image in the attachment; the setup frame's takes its place.
    a.page = a.sequence[a.setupFrame].page;
    a.uvs = a.sequence[a.setupFrame].uvs;
}

// Null has two meanings: without an atlas it is no error, and callers then keep plain image
// fractions as UVs; with one, it comes with a failure. When found, the region's page is also
// stored in the attachment.
const AtlasRegion* Reader::findRegion(Attachment& a, const std::string& path) {
    if (!_atlas || !ok()) return nullptr;
    const AtlasRegion* region = _atlas->findRegion(path);
    if (!region) {
        fail("region '%s' not found in atlas %s", path.c_str(), _atlas->getFileName().c_str());
        return nullptr;
    }
    a.page = region->page;
    return region;
}

// Corners are computed around the image's centre, then scaled, turned and moved, in that order.
// The quad covers only the part of the image that the atlas kept. Without a region it covers the
// full size.
void Reader::buildQuad(Attachment& a, const AtlasRegion* region) {
    float halfW = a.width * 0.5f, halfH = a.height * 0.5f;
    float left = -halfW, bottom = -halfH, right = halfW, top = halfH;
    // Both original sizes are divisors, so a region without them is treated as untrimmed. Example:
    // width 200, original 100, packed 60 at offset 20 gives a factor of 2, left -100 + 40 = -60
    // and right -60 + 120 = 60.
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        float sx = a.width / static_cast<float>(region->originalWidth);
        float sy = a.height / static_cast<float>(region->originalHeight);
        left = -halfW + static_cast<float>(region->offsetX) * sx;
        bottom = -halfH + static_cast<float>(region->offsetY) * sy;
        right = left + static_cast<float>(region->width) * sx;
        top = bottom + static_cast<float>(region->height) * sy;
    }
    left *= a.scaleX, right *= a.scaleX, bottom *= a.scaleY, top *= a.scaleY;
    // Most attachments are not turned, and the cosine and sine are most of this function.
    float cs = 1, sn = 0;
    if (a.rotation != 0) {
        float rad = degreesToRadians(a.rotation);
        cs = std::cos(rad), sn = std::sin(rad);
    }
    // Bottom left, top left, top right, bottom right. The fractions below follow the same order,
    // so the two arrays must change together.
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    static const float kST[8] = {0, 1, 0, 0, 1, 0, 1, 1};  // image fractions, t down
    for (int i = 0; i < 8; i += 2) {
        float px = corners[i], py = corners[i + 1];
        // A turn by positive degrees is counterclockwise with y up: at 90 the corner (10, 0) lands
        // at (x, y + 10).
        a.quad[i] = a.x + cs * px - sn * py;
        a.quad[i + 1] = a.y + sn * px + cs * py;
        if (region) {
            region->mapUV(_atlas->getPage(*region), kST[i], kST[i + 1], a.quadUVs[i],
                          a.quadUVs[i + 1]);
        } else {
            a.quadUVs[i] = kST[i], a.quadUVs[i + 1] = kST[i + 1];
        }
    }
}

// The order of steps matters: the UVs give the vertex count, and both the triangle check and
// readVertices rely on it.
void Reader::readMesh(const AttachmentFields& f, Attachment& a) {
    MaybeValue uvs = array(f[kUvs], "uvs");
    MaybeValue triangles = array(f[kTriangles], "triangles");
    MaybeValue vertices = array(f[kVertices], "vertices");
    if (!ok()) return;
    if (!uvs || !triangles || !vertices)
        return (void)fail("mesh needs uvs, triangles and vertices");
    if (uvs->Size() % 2 != 0 || uvs->Size() / 2 > static_cast<unsigned>(kMaxVertices)) {
        return (void)fail("mesh uvs are not pairs of numbers");
    }
    a.vertexCount = static_cast<int>(uvs->Size() / 2);
    a.regionUVs.reserve(uvs->Size());
    for (const Value& u : uvs->GetArray())
        a.regionUVs.push_back(static_cast<float>(number(u, "uvs")));
    if (triangles->Size() % 3 != 0) return (void)fail("mesh triangles are not triples");
    a.triangles.reserve(triangles->Size());
    for (const Value& t : triangles->GetArray()) {
        // IsInt comes first because GetInt reads the number's bits as an integer whatever its
        // type; an index written "1.0" is refused. With no vertices, no index passes.
        if (!t.IsInt() || t.GetInt() < 0 || t.GetInt() >= a.vertexCount) {
            return (void)fail("mesh triangle index out of range");
        }
        a.triangles.push_back(static_cast<uint16_t>(t.GetInt()));
    }
    readVertices(*vertices, a);
    a.hullLength = integer(f[kHull], "hull", 0, 0, kMaxVertices);
    array(f[kEdges], "edges");
}

// The list's length alone tells the layout. For 4 vertices, 8 numbers are plain x, y pairs; a
// weighted vertex takes at least 5 numbers, so a valid weighted list is never mistaken for a plain
// one. The vertex count must be set, and the bones read, before this is called.
void Reader::readVertices(const Value& list, Attachment& a) {
    size_t n = list.Size();
    a.vertices.reserve(n);
    if (n == static_cast<size_t>(a.vertexCount) * 2) {
        for (const Value& x : list.GetArray())
            a.vertices.push_back(static_cast<float>(number(x, "vertices")) * _scale);
        return;
    }
    // Weighted: per vertex a bone count, then (bone, x, y, weight) per bone.
    a.weighted = true;
    // With no bones left the next number is a bone count; otherwise field tells which of the four
    // numbers of a bone comes next. One vertex on two bones reads as 2, 0, 10, 5, 0.5, 3, -4, 2,
    // 0.5: nine numbers, after which both are 0 again.
    int vertex = 0, bonesLeft = 0, field = 0;
    const int boneCount = static_cast<int>(_data.bones.size());
    for (const Value& x : list.GetArray()) {
        if (!ok()) return;
        if (bonesLeft == 0) {
            if (vertex >= a.vertexCount)
                return (void)fail("vertex list does not match the vertex count");
            if (!x.IsInt() || x.GetInt() < 1 || x.GetInt() > kMaxWeights)
                return (void)fail("weighted vertex %d has a bad bone count", vertex);
            bonesLeft = x.GetInt();
            field = 0;
            // Counted as soon as the vertex starts, so messages about its bones subtract one to
            // name the same vertex.
            ++vertex;
            a.vertices.push_back(static_cast<float>(bonesLeft));
            continue;
        }
        if (field == 0) {
            if (!x.IsInt() || x.GetInt() < 0 || x.GetInt() >= boneCount)
                return (void)fail("weighted vertex %d names a missing bone", vertex - 1);
            a.vertices.push_back(static_cast<float>(x.GetInt()));
        } else {
            // Fields 1 and 2 are lengths and take the scale, field 3 is the weight and does not:
            // at scale 0.5, (3, 10, 20, 0.75) is stored as (3, 5, 10, 0.75).
            float unit = field < 3 ? _scale : 1.0f;
            a.vertices.push_back(static_cast<float>(number(x, "vertices")) * unit);
        }
        if (++field == 4) field = 0, --bonesLeft;
    }
    if (!ok()) return;
    // The loop ends with the list, even inside a vertex, so a cut-off bone is caught here and
    // whole vertices that are missing by the test below.
    if (bonesLeft > 0 || field != 0) return (void)fail("weighted vertices end early");
    if (vertex != a.vertexCount) fail("vertex list does not match the vertex count");
}

// Writes the UVs anew from the region UVs, which stay as read; that lets a sequence map the same
// mesh once for every frame. Without an atlas region the fractions are copied unchanged.
void Reader::mapMeshUVs(Attachment& a, const std::string& path) {
    if (!ok()) return;
    const AtlasRegion* region = _atlas && a.page >= 0 ? _atlas->findRegion(path) : nullptr;
    a.uvs.resize(a.regionUVs.size());
    for (size_t i = 0; i + 1 < a.regionUVs.size(); i += 2) {
        if (region) {
            region->mapUV(_atlas->getPage(*region), a.regionUVs[i], a.regionUVs[i + 1], a.uvs[i],
                          a.uvs[i + 1]);
        } else {
            a.uvs[i] = a.regionUVs[i], a.uvs[i + 1] = a.regionUVs[i + 1];
        }
    }
}

// Must run after every skin is read, since a parent may be in any of them. Nothing is appended to
// the attachments here, so the references to mesh and parent hold through each turn.
void Reader::resolveLinkedMeshes() {
    if (!ok()) return;
    enter("skins");
    for (const LinkedMesh& link : _linked) {
        Attachment& a = _data.attachments[link.attachment];
        _item = a.name;
        const Skin* skin = _data.findSkin(link.skin);
        if (!skin) return (void)fail("linked mesh names a missing skin '%s'", link.skin.c_str());
        auto key = _keys.find(link.parent);
        // The parent is looked up in the linked mesh's own slot. A name that no attachment key
        // uses counts as not found.
        int parent = key == _keys.end() ? -1 : skin->find(link.slot, key->second);
        // A mesh without region UVs has no geometry to copy. That includes a linked mesh still
        // waiting its turn, so a link to another link works only when that one was noted earlier.
        if (parent < 0 || _data.attachments[parent].type != AttachmentType::Mesh ||
            _data.attachments[parent].regionUVs.empty()) {
            return (void)fail("linked mesh parent '%s' not found", link.parent.c_str());
        }
        // The geometry is copied, while name, path, colour, size and sequence stay the linked
        // mesh's own; it can thus show another image on the same shape.
        const Attachment& p = _data.attachments[parent];
        a.vertexCount = p.vertexCount;
        a.weighted = p.weighted;
        a.vertices = p.vertices;
        a.regionUVs = p.regionUVs;
        a.triangles = p.triangles;
        a.hullLength = p.hullLength;
        if (link.deform) a.deformSource = parent;
        mapMeshImages(a, {link.sequenceStart, link.sequenceDigits});
    }
}

// Builds the shape in a local attachment and appends it only when complete, so one that is given
// up takes no index and leaves no partial entry.
int Reader::readShape(const Value& v, std::string_view key, std::string_view type) {
    if (_data.attachments.size() >= kMaxItems * 10) return fail("too many attachments"), -1;
    Attachment a;
    a.name.assign(str(v, "name", key));
    a.color = color(v, "color", Color4F());
    if (!ok()) return -1;
    std::string kind(type);
    bool good = soft(kind.c_str(), a.name, [&] {
        if (is(type, "point")) {
            a.type = AttachmentType::Point;
            a.x = num(v, "x", 0) * _scale;
            a.y = num(v, "y", 0) * _scale;
            a.rotation = num(v, "rotation", 0);
            return;
        }
        bool path = is(type, "path");
        a.type = path ? AttachmentType::Path : AttachmentType::Clipping;
        a.vertexCount = integer(v, "vertexCount", 0, 0, kMaxVertices);
        MaybeValue verts = array(v, "vertices");
        if (ok() && !verts) fail("no vertices");
        if (!ok()) return;
        readVertices(*verts, a);
        if (!ok()) return;
        if (path) {
            // Each point of a path is three vertices: 6 is the least, 9 makes three points, and 7
            // or 8 are refused.
            if (a.vertexCount % 3 != 0 || a.vertexCount < 6)
                return (void)fail("a path needs two or more points of three vertices");
            a.closed = boolean(v, "closed", false);
            a.constantSpeed = boolean(v, "constantSpeed", true);
            if (MaybeValue lengths = array(v, "lengths")) {
                for (const Value& l : lengths->GetArray())
                    a.lengths.push_back(static_cast<float>(number(l, "lengths")) * _scale);
            }
            return;
        }
        if (a.vertexCount < 3) return (void)fail("the polygon has fewer than three corners");
        std::string_view end = str(v, "end", {});
        if (!end.empty()) {
            auto it = _slotIndex.find(end);
            if (it == _slotIndex.end())
                return (void)fail("end slot '%.*s' not found", static_cast<int>(end.size()),
                                  end.data());
            a.endSlot = it->second;
        }
        // A weighted list holds bone counts, bones and weights between the coordinates, so taking
        // its numbers in pairs would not give corners; the area is tested for plain polygons only.
        if (!a.weighted) {
            double area = 0;
            for (int i = 0, n = a.vertexCount; i < n; ++i) {
                int j = (i + 1) % n;
                // The sum is twice the signed area, its sign depending on the winding, hence the
                // absolute value below. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1
                // + 0 = 2. The modulo above closes the outline.
                area += static_cast<double>(a.vertices[i * 2]) * a.vertices[j * 2 + 1] -
                        static_cast<double>(a.vertices[j * 2]) * a.vertices[i * 2 + 1];
            }
            if (std::fabs(area) < 1e-6) fail("the polygon has no area");
        }
    });
    if (!good || !ok()) return -1;
    // The size before the append is the index the shape is about to get, making it its own deform
    // source.
    a.deformSource = static_cast<int>(_data.attachments.size());
    _data.attachments.push_back(std::move(a));
    return static_cast<int>(_data.attachments.size()) - 1;
}

}  // namespace eng::skeleton_json
