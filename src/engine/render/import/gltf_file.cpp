/*
 * Parses a glTF file from a resource set and hands out its numbers, matrices and pictures once
 * their ranges are checked. The constructor checks size and nesting before it parses, then sets a
 * budget from the bytes that were read. Numbers carries the main path: it charges the budget,
 * reads a run of elements through ReadRun and ViewBytes, lays sparse changes over it and scales
 * normalized values. Vectors, Indices and Matrices only reshape its result. What is spent is never
 * given back, so reading the same accessor twice costs twice.
 */
#include "engine/render/import/gltf_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr std::size_t MostNumbersInModel = 100'000'000;
// A model may make this many numbers for each byte of its files, or the fewest below, whichever is more. A real model's
// numbers come from its bytes; one that asks for more makes them up, as with an accessor that has no data.
constexpr std::size_t NumbersPerByte = 32;
constexpr std::size_t FewestNumbersAllowed = 1 << 20;
constexpr std::size_t MostModelBytes = 1 << 30;
constexpr int DeepestJson = 100;
// Twelve bytes of file header, then the length and kind of the first chunk, four bytes each.
constexpr std::size_t GlbHeaderSize = 20;
// Only extensions that a file requires are held against this list; one that it merely uses does
// not stop the import.
constexpr std::string_view SupportedExtensions[] = {"KHR_materials_unlit", "KHR_mesh_quantization",
                                                    "KHR_texture_transform"};

/// The parser follows nesting on the stack.
void CheckJsonDepth(std::string_view text) {
    int depth = 0;
    bool isInString = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (isInString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            // Brackets within strings do not count as nesting.
            index += character == '\\' ? 1 : 0;
            isInString = character != '"';
        } else if (character == '"') {
            isInString = true;
        } else if ((character == '[' || character == '{') && ++depth > DeepestJson) {
            // A depth of 100 still passes, and the 101st open bracket throws.
            throw std::runtime_error("its JSON is nested too deeply");
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
}

// Finds the JSON without the parser, since the depth has to be checked before the parser runs. A
// file too short for its headers gives empty text and is left for the parser to refuse.
std::string_view JsonOfGlb(std::string_view bytes) {
    std::uint32_t length = 0;
    if (bytes.size() < GlbHeaderSize) {
        return {};
    }
    std::memcpy(&length, bytes.data() + 12, sizeof length);
    // A length that reaches past the file is cut off at its end by substr.
    return bytes.substr(GlbHeaderSize, length);
}

tinygltf::FsCallbacks FilesOf(ResourceSet& resources) {
    // The parser passes user_data back as the last argument, so the set has to outlive the
    // parsing. Paths are made normal first: "models/../textures/a.png" becomes "textures/a.png".
    return {.FileExists = [](const std::string& path, void* set) { return static_cast<ResourceSet*>(set)->Has(path); },
            .ExpandFilePath = [](const std::string& path,
                                 void*) { return std::filesystem::path(path).lexically_normal().string(); },
            .ReadWholeFile =
                [](std::vector<unsigned char>* bytes, std::string*, const std::string& path, void* set) {
                    const std::string read = static_cast<ResourceSet*>(set)->Read(path);
                    bytes->assign(read.begin(), read.end());
                    return true;
                },
            .user_data = &resources};
}

/// Pictures are decoded later, and only if they are used. The parser does not check the range of one in a buffer.
bool KeepImageBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    // A picture inside a buffer is not copied; Image finds it later through ViewBytes, which
    // checks its range.
    if (image->bufferView < 0) {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

// How to read one number of an accessor. The largest value is what a normalized integer is divided
// by; it is 1 for floats, which leaves them as they are.
struct ComponentType {
    int code;
    std::size_t size;
    double largest;
    double (*read)(const char*);
};

template <class T>
constexpr ComponentType ComponentTypeOf(int code) {
    return {code, sizeof(T), std::is_integral_v<T> ? std::numeric_limits<T>::max() : 1.0, [](const char* bytes) {
                T value;
                // Copied rather than cast, as the offset in the file need not suit the type's
                // alignment.
                std::memcpy(&value, bytes, sizeof value);
                return static_cast<double>(value);
            }};
}

const ComponentType& ComponentTypeNumbered(int code) {
    // The table is static because a reference into it is returned.
    static constexpr ComponentType Types[] = {ComponentTypeOf<std::int8_t>(TINYGLTF_COMPONENT_TYPE_BYTE),
                                              ComponentTypeOf<std::uint8_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE),
                                              ComponentTypeOf<std::int16_t>(TINYGLTF_COMPONENT_TYPE_SHORT),
                                              ComponentTypeOf<std::uint16_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT),
                                              ComponentTypeOf<std::uint32_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT),
                                              ComponentTypeOf<float>(TINYGLTF_COMPONENT_TYPE_FLOAT)};
    const auto* type = std::ranges::find(Types, code, &ComponentType::code);
    return type != std::end(Types) ? *type : throw std::runtime_error("an accessor has an unknown kind of number");
}

}  // namespace

GltfFile::GltfFile(ResourceSet& set, const std::string& file) {
    std::string bytes = set.Read(file);
    if (bytes.size() > MostModelBytes) {
        throw std::runtime_error("the model is too large");
    }
    // Taken before the padding is added, so that the parser is told the file's true size. The
    // limit above makes it fit an unsigned number.
    const auto size = static_cast<unsigned>(bytes.size());
    const bool isBinary = bytes.starts_with("glTF");
    CheckJsonDepth(isBinary ? JsonOfGlb(bytes) : bytes);
    // The parser lets a binary chunk end up to eight bytes past the file.
    bytes.append(8, '\0');

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(FilesOf(set));
    parser.SetImageLoader(&KeepImageBytes, nullptr);
    std::string error;
    std::string warning;
    const bool isRead =
        isBinary ? parser.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<unsigned char*>(bytes.data()),
                                               size, FolderOf(file))
                 : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, FolderOf(file));
    // Checked before the parser's own result, so that a file which failed over a required
    // extension is reported for that reason.
    for (const std::string& extension : model.extensionsRequired) {
        if (std::ranges::find(SupportedExtensions, extension) == std::end(SupportedExtensions)) {
            throw std::runtime_error(fmt::format("it needs the extension {}, which is not supported", extension));
        }
    }
    if (!isRead) {
        throw std::runtime_error("this is not a sound glTF file: " + Replace(Trim(error), "\n", " "));
    }
    if (!model.asset.version.starts_with("2.")) {
        throw std::runtime_error("only glTF 2 is supported");
    }
    // Counts the file, its buffers and its kept pictures. Up to 32 KiB in all gives the fewest
    // allowed, 1,048,576 numbers; 1,000,000 bytes give 32 million; from 3,125,000 bytes on, the
    // upper limit holds.
    std::size_t read = size;
    for (const tinygltf::Buffer& buffer : model.buffers) {
        read += buffer.data.size();
    }
    for (const tinygltf::Image& image : model.images) {
        read += image.image.size();
    }
    budget = std::clamp(read * NumbersPerByte, FewestNumbersAllowed, MostNumbersInModel);
}

void GltfFile::Spend(std::size_t numbers) {
    // Compared with what is left, because adding first could overflow. As spent never exceeds
    // budget, the subtraction cannot wrap.
    if (numbers > budget - spent) {
        throw std::runtime_error("the model is too large");
    }
    spent += numbers;
}

Matrix4 GltfFile::Converted(const Matrix4& matrix) {
    const Matrix4 flip = Matrix4::Compose({}, Quaternion::Identity, {1, 1, -1});
    // Flipping z on both sides makes the matrix take and give positions in the engine's space. A
    // shift of (1, 2, 3) becomes (1, 2, -3), while a scale along z is negated twice and stays.
    return flip * matrix * flip;
}

std::string_view GltfFile::ViewBytes(int index) const {
    const tinygltf::BufferView& view = At(model.bufferViews, index, "buffer view");
    const std::vector<unsigned char>& buffer = At(model.buffers, view.buffer, "buffer").data;
    // The offset is checked first, so that the subtraction after it cannot wrap. The result points
    // into the model's buffer and holds only while that is unchanged.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw std::runtime_error("a buffer view reaches past its buffer");
    }
    return {reinterpret_cast<const char*>(buffer.data()) + view.byteOffset, view.byteLength};
}

std::vector<double> GltfFile::ReadRun(int view, std::size_t offset, std::size_t count, int width, int type) const {
    const ComponentType& component = ComponentTypeNumbered(type);
    // This also checks the view's index, which the stride below then uses directly.
    const std::string_view bytes = ViewBytes(view);
    const std::size_t elementSize = component.size * width;
    // A stride of 0 means that the elements lie close together, so the element's own size takes
    // its place.
    const std::size_t stride = std::max(model.bufferViews[view].byteStride, elementSize);
    // Divides rather than multiplies, so that a huge count cannot overflow. With 36 bytes,
    // elements of 12 and a stride of 12, (36 - 12) / 12 = 2 allows a count of 3 but not 4. The
    // last element needs only its own size, not a whole stride.
    if (offset > bytes.size() || (count > 0 && (bytes.size() - offset < elementSize ||
                                                (bytes.size() - offset - elementSize) / stride < count - 1))) {
        throw std::runtime_error("an accessor reaches past its buffer view");
    }
    std::vector<double> numbers(count * width);
    for (std::size_t element = 0; element < count; ++element) {
        for (int part = 0; part < width; ++part) {
            numbers[element * width + part] = component.read(&bytes[offset + element * stride + part * component.size]);
        }
    }
    return numbers;
}

// Gives the accessor's elements one after another, `width` numbers each. Callers name the widths
// that they can use, and any other is refused before memory is taken.
std::vector<double> GltfFile::Numbers(int index, int fewest, int most) {
    const tinygltf::Accessor& accessor = At(model.accessors, index, "accessor");
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    if (width < fewest || width > most) {
        throw std::runtime_error("an accessor is of the wrong type for its use");
    }
    Spend(accessor.count);
    // Together the two calls charge four numbers for each element, or its width if that is more,
    // since Vectors widens to four: 1000 elements of three cost 4000. The first call bounds the
    // count, which keeps this product from overflowing.
    Spend(accessor.count * (std::max(width, 4) - 1));
    // An accessor without a view starts as zeros, which the sparse changes below may then replace.
    std::vector<double> numbers = accessor.bufferView < 0 ? std::vector<double>(accessor.count * width)
                                                          : ReadRun(accessor.bufferView, accessor.byteOffset,
                                                                    accessor.count, width, accessor.componentType);
    if (const auto& sparse = accessor.sparse; sparse.isSparse) {
        Spend(sparse.count);
        const auto places = ReadRun(sparse.indices.bufferView, sparse.indices.byteOffset, sparse.count, 1,
                                    sparse.indices.componentType);
        const auto values =
            ReadRun(sparse.values.bufferView, sparse.values.byteOffset, sparse.count, width, accessor.componentType);
        for (std::size_t change = 0; change < places.size(); ++change) {
            // Written as a negation so that an index that is not a number fails too. Where an
            // index is repeated, the last change wins.
            if (!(places[change] >= 0 && places[change] < static_cast<double>(accessor.count))) {
                throw std::runtime_error("a sparse accessor changes an element that it lacks");
            }
            std::copy_n(&values[change * width], width, &numbers[static_cast<std::size_t>(places[change]) * width]);
        }
    }
    const double largest = ComponentTypeNumbered(accessor.componentType).largest;
    for (double& number : numbers) {
        // Float data can hold infinities and NaN; stopping them here spares every caller the
        // check.
        if (!std::isfinite(number)) {
            throw std::runtime_error("a value is not a finite number");
        }
        // A signed byte of -128 gives -128 / 127, a little below -1, and is raised to -1; 127
        // gives exactly 1.
        number = accessor.normalized ? std::max(number / largest, -1.0) : number;
    }
    return numbers;
}

std::vector<Vector4> GltfFile::Vectors(int accessor, int fewest) {
    const std::vector<double> numbers = Numbers(accessor, fewest, 4);
    // Numbers has already checked the accessor's index and its width, so neither is checked again.
    const std::size_t width = tinygltf::GetNumComponentsInType(model.accessors[accessor].type);
    std::vector<Vector4> vectors(numbers.size() / width);
    for (std::size_t index = 0; index < vectors.size(); ++index) {
        // An element (2, 3, 4) becomes (2, 3, 4, 1), and a single 5 becomes (5, 0, 0, 1).
        std::array<float, 4> parts{0, 0, 0, 1};
        std::copy_n(&numbers[index * width], width, parts.begin());
        vectors[index] = std::bit_cast<Vector4>(parts);
    }
    return vectors;
}

std::vector<std::uint32_t> GltfFile::Indices(int accessor) {
    std::vector<std::uint32_t> indices;
    for (const double number : Numbers(accessor, 1, 1)) {
        // Casting a double that does not fit is undefined, so such a number becomes UINT32_MAX.
        // Callers still have to compare the indices with their own counts.
        indices.push_back(number >= 0 && number <= UINT32_MAX ? static_cast<std::uint32_t>(number) : UINT32_MAX);
    }
    return indices;
}

std::vector<Matrix4> GltfFile::Matrices(int accessor) {
    std::array<float, 16> parts{};
    // Sixteen as both fewest and most lets only 4 by 4 matrices through.
    const std::vector<double> numbers = Numbers(accessor, parts.size(), parts.size());
    std::vector<Matrix4> matrices;
    for (std::size_t first = 0; first < numbers.size(); first += parts.size()) {
        std::copy_n(&numbers[first], parts.size(), parts.begin());
        // The bit cast keeps the file's order, column by column, so Matrix4 must store its numbers
        // that way.
        matrices.push_back(Converted(std::bit_cast<Matrix4>(parts)));
    }
    return matrices;
}

Picture GltfFile::Image(int index) {
    const tinygltf::Image& image = At(model.images, index, "image");
    const std::string_view kept(reinterpret_cast<const char*>(image.image.data()), image.image.size());
    // Bytes are kept only for pictures outside buffers, so an empty list means nothing for those
    // that have a view.
    if (image.bufferView < 0 && kept.empty()) {
        throw std::runtime_error(fmt::format("its picture \"{}\" is missing", image.uri));
    }
    Picture picture =
        DecodePicture(image.bufferView < 0 ? kept : ViewBytes(image.bufferView), fmt::format("image {}", index));
    // Each pixel counts as one number, so a picture of 1024 by 1024 costs 1,048,576.
    Spend(picture.pixels.size());
    return picture;
}

}  // namespace tavrik
