#pragma once

#include <fmt/core.h>
#include <tiny_gltf.h>

#include <stdexcept>

#include "engine/io/picture.h"
#include "engine/math/matrix.h"

namespace tavrik {

class ResourceSet;

/// A parsed glTF file, whose data is only given out checked. Anything wrong with it is a thrown exception.
class GltfFile {
public:
    /// Files that it names are looked for beside it, within the set.
    GltfFile(ResourceSet& set, const std::string& file);

    template <class T>
    static const T& At(const std::vector<T>& list, int index, const char* kind) {
        if (index < 0 || index >= std::ssize(list)) {
            throw std::runtime_error(fmt::format("the file refers to {} {}, which it does not hold", kind, index));
        }
        return list[index];
    }

    /// Elements of `fewest` to four numbers; absent ones are 0, but the fourth is 1.
    std::vector<Vector4> Vectors(int accessor, int fewest);
    std::vector<std::uint32_t> Indices(int accessor);
    std::vector<Matrix4> Matrices(int accessor);
    Picture Image(int index);
    /// Counts towards the most that one file may make, which grows with the size of its files, so that a small one
    /// cannot ask for all the memory. Call it before making them.
    void Spend(std::size_t numbers);

    // The file's space is right-handed; these turn its z round.
    static Vector3 Converted(Vector3 vector) { return {vector.x, vector.y, 0 - vector.z}; }
    static Quaternion Converted(Quaternion rotation) {
        return {0 - rotation.x, 0 - rotation.y, rotation.z, rotation.w};
    }
    static Matrix4 Converted(const Matrix4& matrix);

    tinygltf::Model model;

private:
    std::vector<double> Numbers(int accessor, int fewest, int most);
    std::vector<double> ReadRun(int view, std::size_t offset, std::size_t count, int width, int type) const;
    std::string_view ViewBytes(int view) const;

    std::size_t spent = 0;
    std::size_t budget = 0;
};

}  // namespace tavrik
