/*
 * Expands an XML template and the templates it names into a tree of objects, and fills in their
 * fields afterwards. BuildTree creates the objects and components and only records field values as
 * assignments. SetFields must run after it, since a value may refer to an object that is built
 * later. ExpandFile opens a scope for each use of a file and BuildObject handles one element in
 * it; the two call each other for nested templates. Assignments are applied in the order they were
 * recorded, so an instance's values land after those of its template and win.
 */
#include "engine/templates/template_builder.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/object/scope_exit.h"
#include "engine/templates/field_codec.h"
#include "engine/templates/instantiate.h"

namespace tavrik {
namespace {

// Templates come in downloaded bundles, where a few lines could otherwise expand without end.
constexpr int MostElements = 200'000;
// Counts BuildObject calls inside each other. An instance of an XML template takes two levels, one
// for its own element and one for the file's root.
constexpr int DeepestNesting = 128;

Component* FirstOfClass(const SceneObject& object, const ClassInfo& description,
                        const std::set<Component*>& except = {}) {
    for (const auto& component : object.Components()) {
        if (description.cast(component.get()) && !except.contains(component.get())) {
            return component.get();
        }
    }
    return nullptr;
}

Component& NamedComponent(const SceneObject& object, std::string_view className, const TemplateElement& element) {
    const ClassInfo* description = ClassInfo::Find(className);
    Component* component = description ? FirstOfClass(object, *description) : nullptr;
    if (!component) {
        element.Fail(fmt::format("\"{}\" has no component \"{}\"", object.name, className));
    }
    return *component;
}

Vector3 FiniteVector(const FieldReader& value) {
    const auto vector = ReadFieldValue<Vector3>(value);
    if (!vector.IsFinite()) {
        value.Fail("a pose must be finite");
    }
    return vector;
}

int LayerOf(const FieldReader& value) {
    try {
        return LayerNamed(value.Text());
    } catch (const std::invalid_argument& error) {
        value.Fail(error.what());
    }
}

/// Gives false for a name that is not one of the object's own attributes.
bool SetObjectAttribute(SceneObject& object, std::string_view name, const FieldReader& value) {
    if (name == "name") {
        object.name = value.Text();
    } else if (name == "tag") {
        object.tag = value.Text();
    } else if (name == "active") {
        object.SetActive(value.Boolean());
    } else if (name == "layer") {
        object.SetLayer(LayerOf(value));
    } else if (name == "position") {
        object.transform->SetLocalPosition(FiniteVector(value));
    } else if (name == "rotation") {
        object.transform->SetLocalEulerAngles(FiniteVector(value));
    } else if (name == "scale") {
        object.transform->SetLocalScale(FiniteVector(value));
    } else {
        return false;
    }
    return true;
}

bool IsDirective(std::string_view attribute) {
    return attribute == "template" || attribute == "replaces";
}

}  // namespace

void TemplateBuilder::BuildTree(const std::string& file, SceneObject& root) {
    Site site{.object = &root};
    ExpandFile(file, site, {});
}

void TemplateBuilder::ExpandFile(const std::string& file, Site& site, const std::vector<Argument*>& given) {
    const TemplateElement& root = resources.Load<TemplateDocument>(file)->root;
    // openFiles holds just the files now being expanded, so a template may be used many times side
    // by side, but not inside itself.
    if (std::ranges::count(openFiles, file) > 0) {
        root.Fail("this template contains itself");
    }
    // FieldReaders keep a pointer to their scope until SetFields. A deque leaves its elements in
    // place when it grows at the end; a vector could move them.
    Expansion& scope = scopes.emplace_back();
    scope.resources = &resources;
    scope.root = site.object;
    scope.rootElement = &root;

    std::vector<Argument*> passedOn = given;
    for (const TemplateElement& parameter : root.children) {
        if (parameter.tag != "Parameter") {
            continue;
        }
        const std::string& name = parameter.Get("name");
        const std::string* fallback = parameter.Find("default");
        // The default is read in the scope built so far, so it may use the parameters declared
        // above it. With neither a default nor an argument, the name is still entered, without a
        // value.
        std::optional<FieldReader> value = fallback ? scope.Value(parameter, *fallback) : std::nullopt;
        // Outer instances stand first, and win.
        if (const auto found = std::ranges::find(given, name, &Argument::name); found != given.end()) {
            value = (*found)->value;
        }
        // Removes each argument of this name, also those that lost to an outer one, and marks it
        // as taken, so that its owner does not apply it to the object as well. What is left goes
        // on to the root element, whose own template may declare it.
        std::erase_if(passedOn, [&](Argument* argument) { return argument->isTaken |= argument->name == name; });
        scope.parameters[name] = std::move(value);
    }

    openFiles.push_back(file);
    BuildObject(root, scope, site, std::move(passedOn));
    openFiles.pop_back();
    // Hands the file's slot to the instance, whose children are built after this. Without a Slot
    // in this file, one that an inner template set on the site stays in use.
    if (scope.slot.slot) {
        site.slot = scope.slot.slot;
        site.slotIndex = scope.slot.slotIndex;
    }
}

void TemplateBuilder::ExpandTemplate(const FieldReader& name, Site& site, const std::vector<Argument*>& given) {
    const bool isImported = TemplateImporter::For(name.Text()) != nullptr;
    const std::string file = isImported ? name.Text() : name.Text() + ".xml";
    if (!resources.Has(file)) {
        name.Fail(fmt::format("there is no template \"{}\"", name.Text()));
    }
    if (isImported) {
        const auto imported = resources.LoadTemplate(file);
        // An imported template is copied whole and does not pass through BuildChildren, so its
        // components are counted here. The limit is tested at the next child element.
        elementCount += static_cast<int>(imported->GetComponentsInChildren<Component>(Include::Inactive).size());
        detail::CopyInto(*imported, *site.object);
    } else {
        ExpandFile(file, site, given);
    }
}

void TemplateBuilder::BuildObject(const TemplateElement& element, Expansion& scope, Site& site,
                                  std::vector<Argument*> given) {
    // Set up before the count goes up, so that depth is lowered again even when Fail throws.
    const ScopeExit leave([this] { --depth; });
    if (++depth > DeepestNesting) {
        element.Fail("the templates are nested too deeply");
    }
    std::deque<Argument> own;
    for (const auto& attribute : element.attributes) {
        // An attribute that is just a parameter without a value drops out. Own arguments go behind
        // those from outside, which gives the outer ones precedence; the deque keeps the pointers
        // valid as it grows.
        if (const auto value = scope.Value(element, attribute.value); value && !IsDirective(attribute.name)) {
            given.push_back(&own.emplace_back(attribute.name, *value));
        }
    }

    if (element.tag == "Object") {
        const std::string* source = element.Find("template");
        if (const auto name = source ? scope.Value(element, *source) : std::nullopt) {
            ExpandTemplate(*name, site, given);
        }
    } else if (const ClassInfo* description = ClassInfo::Find(element.tag)) {
        site.ownComponent = AddComponent(element, *description, site);
    } else if (const auto name = resources.TemplateForTag(element.tag)) {
        ExpandFile(*name + ".xml", site, given);
    } else {
        element.Fail(fmt::format("<{}> is no component, template or field", element.tag));
    }

    // Waits until the template is expanded, so that these values come after the template's own.
    // Arguments from outside are left to the BuildObject call that owns them.
    for (const Argument& argument : own) {
        if (!argument.isTaken) {
            Apply(argument, site);
        }
    }
    if (element.Find("name")) {
        // The first "Icon" is entered with its object; a second one finds the entry and sets it to
        // null, and a third leaves it null. An ambiguous name so refers to nothing, not to the
        // first match.
        const auto [entry, isNew] = scope.objects.emplace(site.object->name, site.object);
        entry->second = isNew ? site.object : nullptr;
    }
    BuildChildren(element, scope, site);
}

void TemplateBuilder::BuildChildren(const TemplateElement& element, Expansion& scope, Site& site) {
    std::set<Component*> claimed;
    // The element's own component is claimed from the start, so an Image element inside an Image
    // element means another one. Components that a template brought stay unclaimed, so that a
    // child can configure them.
    if (ClassInfo::Find(element.tag)) {
        claimed.insert(site.ownComponent);
    }
    for (const TemplateElement& child : element.children) {
        if (++elementCount > MostElements) {
            child.Fail("the template expands to too many objects");
        }
        if (child.tag == "Parameter" && &element == scope.rootElement) {
            continue;
        }
        const auto declaresIt = [&](const auto& component) { return component->Class().FindField(child.tag); };
        if (child.tag == "Slot") {
            Transform* place = site.slot ? site.slot : site.object->transform;
            // Remembers where the instance's children go. With A, B, Slot, C the index is 2, so X
            // and Y are put at 2 and 3 and the order becomes A, B, X, Y, C. A slot that the site
            // already has from an inner template is passed on instead.
            scope.slot = {.slot = place, .slotIndex = site.slot ? site.slotIndex : place->ChildCount()};
        } else if (child.tag == "Override") {
            BuildOverride(child, scope, site);
        } else if (ClassInfo::Find(child.tag) && !child.Find("name")) {
            BuildComponent(child, scope, site, claimed);
        } else if (!child.Find("name") && std::ranges::any_of(site.object->Components(), declaresIt)) {
            // Only components present by now are asked for the field, so the order of the elements
            // matters: above the element that adds the component, the same tag would be taken for
            // a child object.
            assignments.push_back({site.object, site.ownComponent, false, child.tag, scope.ElementValue(child)});
        } else {
            BuildChildObject(child, scope, site);
        }
    }
}

void TemplateBuilder::BuildChildObject(const TemplateElement& element, Expansion& scope, Site& parent) {
    Site site{.object = SceneObject::Create(element.tag, parent.slot ? parent.slot : parent.object->transform)};
    if (parent.slot) {
        site.object->transform->SetSiblingIndex(parent.slotIndex++);
    }
    BuildObject(element, scope, site, {});
}

void TemplateBuilder::BuildOverride(const TemplateElement& element, Expansion& scope, const Site& parent) {
    const std::string path = scope.Value(element, element.Get("target")).value_or(FieldReader{}).text;
    Ref<Transform> target = parent.object->transform->Find(path);
    // Elements are built in order, so an Override can only reach what a template or an element
    // above it has already made.
    target = target ? target : parent.object->transform->FindDescendant(path);
    if (!target) {
        element.Fail(fmt::format("\"{}\" has no descendant \"{}\"", parent.object->name, path));
    }
    Site site{.object = target->sceneObject};
    for (const auto& attribute : element.attributes) {
        if (const auto value = scope.Value(element, attribute.value); value && attribute.name != "target") {
            Apply({attribute.name, *value}, site);
        }
    }
    BuildChildren(element, scope, site);
}

void TemplateBuilder::BuildComponent(const TemplateElement& element, Expansion& scope, Site& site,
                                     std::set<Component*>& claimed) {
    const ClassInfo& description = *ClassInfo::Find(element.tag);
    // Takes a component that is already there, unless a sibling element has claimed it. With one
    // Image from the template, a first Image element configures it, and a second finds none free
    // and adds another.
    Component* component = element.Find("replaces") ? nullptr : FirstOfClass(*site.object, description, claimed);
    component = component ? component : AddComponent(element, description, site);
    claimed.insert(component);

    for (const auto& attribute : element.attributes) {
        if (const auto value = scope.Value(element, attribute.value); value && attribute.name != "replaces") {
            assignments.push_back({site.object, component, true, attribute.name, *value});
        }
    }
    for (const TemplateElement& child : element.children) {
        assignments.push_back({site.object, component, true, child.tag, scope.ElementValue(child)});
    }
}

Component* TemplateBuilder::AddComponent(const TemplateElement& element, const ClassInfo& description, Site& site) {
    std::unique_ptr<Object> made = description.create();
    if (!dynamic_cast<Component*>(made.get())) {
        element.Fail(description.name + " is not a component");
    }
    // Ownership changes hands only after the check, so an object that is no component is still
    // freed when Fail throws.
    std::unique_ptr<Component> owned(static_cast<Component*>(made.release()));
    Component* component = owned.get();
    try {
        if (const std::string* replaced = element.Find("replaces")) {
            Component& old = NamedComponent(*site.object, *replaced, element);
            site.object->Replace(old, std::move(owned));
            // Assignments recorded for the old component keep its pointer; this entry leads them
            // to the new one.
            replacements[&old] = component;
        } else {
            site.object->Attach(std::move(owned));
        }
    } catch (const std::logic_error& unmetRequirement) {
        element.Fail(unmetRequirement.what());
    }
    created.emplace_back(component, &element);
    return component;
}

void TemplateBuilder::Apply(const Argument& argument, const Site& site) {
    if (!SetObjectAttribute(*site.object, argument.name, argument.value)) {
        assignments.push_back({site.object, site.ownComponent, false, argument.name, argument.value});
    }
}

Component* TemplateBuilder::Current(Component* component) const {
    const auto replaced = replacements.find(component);
    // A replacement may itself have been replaced: with A to B and B to C, a value recorded for A
    // reaches C. Null has no entry and comes back as null.
    return replaced == replacements.end() ? component : Current(replaced->second);
}

void TemplateBuilder::Assign(const Assignment& assignment) {
    FieldReader value = assignment.value;
    value.self = assignment.object;
    std::string_view field = assignment.field;
    Component* component = Current(assignment.component);

    const auto accepts = [&](const Component* other) { return field == "enabled" || other->Class().FindField(field); };
    // In Image.color the last dot is at 5: Image picks the component, and color is left as the
    // field. The class named here wins over the recorded component.
    if (const std::size_t dot = field.rfind('.'); dot != field.npos) {
        component = &NamedComponent(*assignment.object, field.substr(0, dot), *value.element);
        field.remove_prefix(dot + 1);
    } else if (!assignment.onlyThatComponent && !(component && accepts(component))) {
        const auto& all = assignment.object->Components();
        const auto found = std::ranges::find_if(all, accepts, &std::unique_ptr<Component>::get);
        if (found == all.end()) {
            value.Fail(fmt::format("no component of \"{}\" has a field \"{}\"", assignment.object->name, field));
        }
        component = found->get();
    }

    if (field == "enabled") {
        component->SetEnabled(value.Boolean());
    } else {
        SetField(component->Class(), static_cast<Object*>(component), field, value);
    }
}

void TemplateBuilder::SetFields() {
    for (const Assignment& assignment : assignments) {
        Assign(assignment);
    }
    // Comes last, when each assignment has had its chance to fill a field.
    for (const auto& [component, element] : created) {
        if (!component->IsDestroyed()) {
            CheckRequiredFields(component->Class(), static_cast<Object*>(component), *element);
        }
    }
}

}  // namespace tavrik
