// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Just enough of a document for the page's screen builder to run in node at build time, and turn
// what it builds into markup. The page's policy allows no style attributes, so each element's
// inline style comes out as a rule of a style sheet instead, aimed at that element.

// Properties that the builder sets, and the attribute each stands for.
const kReflected = {
    id: 'id',
    className: 'class',
    htmlFor: 'for',
    type: 'type',
    inputMode: 'inputmode',
    autocomplete: 'autocomplete',
    href: 'href',
    alt: 'alt',
    width: 'width',
    height: 'height',
    src: 'src',
    srcset: 'srcset',
    dir: 'dir',
};
const kEnumerated = { spellcheck: 'spellcheck', draggable: 'draggable' };
const kBoolean = { hidden: 'hidden', autofocus: 'autofocus' };
const kVoid = new Set(['input', 'img']);

const kebab = (name) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);

function escape(text, quote = false) {
    const escaped = String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    return quote ? escaped.replace(/"/g, '&quot;') : escaped;
}

// Each declaration in the order it was made, a fallback kept before what replaces it, as a style
// sheet keeps both and the browser takes the last it understands.
function styleOf() {
    const declarations = [];
    const style = { declarations, setProperty: (name, value) => declarations.push([name, String(value)]) };
    return new Proxy(style, {
        get: (target, name) => target[name] ?? declarations.findLast(([property]) => property === kebab(name))?.[1] ?? '',
        set: (target, name, value) => {
            declarations.push([kebab(name), String(value)]);
            return true;
        },
    });
}

class Element {
    constructor(tag) {
        this.localName = tag;
        this.attributes = new Map();
        this.children = [];
        this.parent = null;
        this.text = null;
        this.style = styleOf();
        this.classList = { add: (name) => this.setAttribute('class', [this.getAttribute('class'), name].filter(Boolean).join(' ')) };
    }

    setAttribute(name, value) {
        this.attributes.set(name, String(value));
    }

    getAttribute(name) {
        return this.attributes.get(name) ?? null;
    }

    hasAttribute(name) {
        return this.attributes.has(name);
    }

    removeAttribute(name) {
        this.attributes.delete(name);
    }

    set textContent(text) {
        this.children = [];
        this.text = String(text);
    }

    get textContent() {
        return this.text ?? this.children.map((child) => child.textContent).join('');
    }

    append(...nodes) {
        for (const node of nodes) {
            node.parent = this;
            this.children.push(node);
        }
    }

    after(node) {
        node.parent = this.parent;
        this.parent.children.splice(this.parent.children.indexOf(this) + 1, 0, node);
    }

    addEventListener() {}

    // The element's markup, and the rules that give it and its children their styles; `selector`
    // aims at the element where it has no id.
    write(selector, rules) {
        const id = this.getAttribute('id');
        const self = id ? `#${id}` : selector;
        const { declarations } = this.style;
        if (declarations.length) rules.push(`${self}{${declarations.map(([name, value]) => `${name}:${value}`).join(';')}}`);
        const attributes = [...this.attributes].map(([name, value]) => (value === '' ? ` ${name}` : ` ${name}="${escape(value, true)}"`));
        const open = `<${this.localName}${attributes.join('')}>`;
        if (kVoid.has(this.localName)) return open;
        const inner = this.text !== null ? escape(this.text) : this.children.map((child, i) => child.write(`${self}>:nth-child(${i + 1})`, rules)).join('');
        return `${open}${inner}</${this.localName}>`;
    }
}

for (const [property, attribute] of Object.entries(kReflected)) {
    Object.defineProperty(Element.prototype, property, {
        get() {
            return this.getAttribute(attribute) ?? '';
        },
        set(value) {
            this.setAttribute(attribute, value);
        },
    });
}
for (const [property, attribute] of Object.entries(kEnumerated)) {
    Object.defineProperty(Element.prototype, property, {
        set(value) {
            this.setAttribute(attribute, value ? 'true' : 'false');
        },
    });
}
for (const [property, attribute] of Object.entries(kBoolean)) {
    Object.defineProperty(Element.prototype, property, {
        get() {
            return this.hasAttribute(attribute);
        },
        set(value) {
            if (value) this.setAttribute(attribute, '');
            else this.removeAttribute(attribute);
        },
    });
}

globalThis.document = { createElement: (tag) => new Element(tag) };
globalThis.window ??= { addEventListener() {} };
globalThis.self ??= globalThis;
// What every browser the page supports understands: the builder then writes the better value last.
globalThis.CSS = { supports: () => true };

// The markup of an element built here, and the style sheet's rules for it, aimed from `selector`.
export function markupOf(element, selector) {
    const rules = [];
    const html = element.write(selector, rules);
    return { html, css: rules.join('\n') };
}
