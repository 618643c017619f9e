#pragma once

#include <deque>
#include <set>

#include "engine/scene/scene_object.h"
#include "engine/templates/template_document.h"

namespace tavrik {

/// Turns one XML template into unwoken objects: first the tree, and then, when all can be referred to, the fields.
class TemplateBuilder {
public:
    explicit TemplateBuilder(ResourceSet& resources) : resources(resources) {}

    void BuildTree(const std::string& file, SceneObject& root);
    void SetFields();

private:
    /// An attribute on its way to a parameter, or else to the object or a field.
    struct Argument {
        std::string name;
        FieldReader value;
        bool isTaken = false;
    };

    /// An object as far as it has been described.
    struct Site {
        SceneObject* object = nullptr;
        Component* ownComponent = nullptr;
        Transform* slot = nullptr;  ///< Where further children go; null for the object itself.
        int slotIndex = 0;
    };

    struct Assignment {
        SceneObject* object;
        Component* component;  ///< Tried first; may be null.
        bool onlyThatComponent;
        std::string field;
        FieldReader value;
    };

    /// One file being expanded.
    struct Expansion : TemplateScope {
        const TemplateElement* rootElement = nullptr;
        Site slot;
    };

    void ExpandFile(const std::string& file, Site& site, const std::vector<Argument*>& given);
    void ExpandTemplate(const FieldReader& name, Site& site, const std::vector<Argument*>& given);
    void BuildObject(const TemplateElement& element, Expansion& scope, Site& site, std::vector<Argument*> given);
    void BuildChildren(const TemplateElement& element, Expansion& scope, Site& site);
    void BuildChildObject(const TemplateElement& element, Expansion& scope, Site& parent);
    void BuildOverride(const TemplateElement& element, Expansion& scope, const Site& parent);
    void BuildComponent(const TemplateElement& element, Expansion& scope, Site& site, std::set<Component*>& claimed);
    Component* AddComponent(const TemplateElement& element, const ClassInfo& description, Site& site);
    void Apply(const Argument& argument, const Site& site);
    void Assign(const Assignment& assignment);
    Component* Current(Component* component) const;

    ResourceSet& resources;
    std::deque<Expansion> scopes;
    std::vector<std::string> openFiles;
    std::vector<Assignment> assignments;
    std::vector<std::pair<Component*, const TemplateElement*>> created;
    std::map<Component*, Component*> replacements;
    int depth = 0;
    int elementCount = 0;
};

}  // namespace tavrik
