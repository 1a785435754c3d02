#!/usr/bin/env python3
"""Generates the platform record and message classes from the field lists in ../schema.

Each schema file is one family and becomes Parlex<Family>.h / .cpp in platform/parlex.
ParlexRegistry.cpp (registration of every family) and ParlexAll.h are generated too.

    python3 platform/parlex/tools/parlexgen.py           # write the generated files
    python3 platform/parlex/tools/parlexgen.py --check   # fail when they are out of date

Schema syntax (one item per line, '#' starts a comment that is kept as documentation):

    header Devices                       # family name: ParlexDevices.h (optional; default from file)
    mixin PagedRequest                   # field lines reused with 'with PagedRequest'
      int page_number = 1
    record ParlexDevice                  # value class: private fields, get_x / set_x
      int id                             # numbers default to -99999 (unset), texts to ""
      string device_authpassword secret  # masked in toString
      vector<ParlexChannel> channels : add=addChannel get=getChannels
    struct ST_MSGPointXY                 # plain structure: public fields only
    request ParlexGetUserRequestMessage [: Base] [with Mixin, Mixin]
      int user_id : set=setUserID get=getUserID     # messages: public field + named accessors
    response / notify / message          # other message kinds
    typedef ParlexOrga = ParlexGroup
    enum ZRPSocketEventType
      ZRP_EVENT_CONNECTED = 1
    cpp <text>                           # copied into the public section of the current class

Types: bool int uint int64 uint16 uint8 float double string bytes, a class name,
vector<T>, map<K,V> (K int, int64 or string), pair<A,B>, array<T,N>.
Field options after ':' : get= set= add= ref= keyget= keyset= keyadd= absent= (comma lists).
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.dirname(HERE)
SCHEMA = os.path.join(LIB, 'schema')
OUT = os.path.join(LIB, 'generated')
GEN = 'platform/parlex/generated/'
RUNTIME = 'platform/parlex/'

SCALARS = {
    'bool': 'bool', 'int': 'int', 'uint': 'unsigned', 'int64': 'qint64',
    'uint16': 'std::uint16_t', 'uint8': 'std::uint8_t', 'float': 'float',
    'double': 'double', 'string': 'std::string', 'bytes': 'std::string',
}
NUMERIC_UNSET = {'int', 'int64', 'float', 'double'}
MESSAGE_KINDS = {'message', 'request', 'response', 'notify'}
DEFAULT_BASE = {'request': 'ParlexRequestMessage', 'response': 'ParlexResponseMessage',
                'notify': 'ParlexMessage', 'message': 'ParlexMessage'}
KIND_ENUM = {'record': 'Record', 'struct': 'Struct', 'message': 'Message', 'request': 'Request',
             'response': 'Response', 'notify': 'Notify'}


class SchemaError(Exception):
    pass


def split_type(t):
    """'map<int,vector<X>>' -> ('map', ['int', 'vector<X>'])"""
    m = re.match(r'^(\w+)<(.*)>$', t)
    if not m:
        return t, []
    args, depth, cur = [], 0, ''
    for ch in m.group(2):
        if ch == '<':
            depth += 1
        elif ch == '>':
            depth -= 1
        if ch == ',' and depth == 0:
            args.append(cur)
            cur = ''
        else:
            cur += ch
    args.append(cur)
    return m.group(1), args


def cpp_type(t):
    head, args = split_type(t)
    if not args:
        return SCALARS.get(t, t)
    if head == 'vector':
        return 'std::vector<%s>' % cpp_type(args[0])
    if head == 'map':
        return 'std::map<%s, %s>' % (cpp_type(args[0]), cpp_type(args[1]))
    if head == 'pair':
        return 'std::pair<%s, %s>' % (cpp_type(args[0]), cpp_type(args[1]))
    if head == 'array':
        return 'std::array<%s, %s>' % (cpp_type(args[0]), args[1])
    raise SchemaError('unknown type ' + t)


def class_refs(t):
    head, args = split_type(t)
    if not args:
        return [] if t in SCALARS or t.isdigit() else [t]
    out = []
    for a in args:
        out += class_refs(a)
    return out


def is_scalar(t):
    return t in SCALARS and t not in ('string', 'bytes')


class Field:
    def __init__(self, type_, name, default, secret, opts, comment, line):
        self.type = type_
        self.name = name
        self.default = default
        self.secret = secret
        self.opts = opts
        self.comment = comment
        self.line = line

    def init(self):
        if self.default is not None:
            d = self.default
            if self.type == 'float' and re.match(r'^-?\d+(\.\d+)?$', d):
                d = d + ('f' if '.' in d else '.0f')
            elif self.type == 'double' and re.match(r'^-?\d+$', d):
                d = d + '.0'
            return ' = ' + d
        if self.type in NUMERIC_UNSET:
            return {'int': ' = -99999', 'int64': ' = -99999', 'float': ' = -99999.0f',
                    'double': ' = -99999.0'}[self.type]
        if self.type in ('bool',):
            return ' = false'
        if self.type in ('uint', 'uint16', 'uint8'):
            return ' = 0'
        head, args = split_type(self.type)
        if head == 'array':
            return '{}'
        return ''


class Cls:
    def __init__(self, kind, name, base, family, line):
        self.kind = kind
        self.name = name
        self.base = base
        self.family = family
        self.fields = []
        self.cpp = []
        self.comments = []
        self.line = line
        self.values = []   # enums
        self.target = None  # typedefs


def parse_schema(path, family, mixins):
    classes = []
    cur = None
    header = family
    pending_comments = []
    with open(path, encoding='utf-8') as f:
        for lineno, raw in enumerate(f, 1):
            where = '%s:%d' % (os.path.basename(path), lineno)
            line = raw.rstrip('\n')
            stripped = line.strip()
            if not stripped:
                continue
            if stripped.startswith('#'):
                pending_comments.append(stripped[1:].strip())
                continue
            comment = ''
            if ' #' in line:
                line, comment = line.split(' #', 1)
                comment = comment.strip()
                stripped = line.strip()
            indented = line[:1] in (' ', '\t')
            words = stripped.split()
            if not indented:
                kw = words[0]
                if kw == 'header':
                    header = words[1]
                    cur = None
                elif kw == 'mixin':
                    cur = Cls('mixin', words[1], None, header, where)
                    mixins[words[1]] = cur
                elif kw == 'typedef':
                    m = re.match(r'^typedef\s+(\w+)\s*=\s*(\S+)$', stripped)
                    if not m:
                        raise SchemaError(where + ': bad typedef')
                    c = Cls('typedef', m.group(1), None, header, where)
                    c.target = m.group(2)
                    c.comments = pending_comments
                    classes.append(c)
                    cur = None
                elif kw == 'enum':
                    cur = Cls('enum', words[1], None, header, where)
                    cur.comments = pending_comments
                    classes.append(cur)
                elif kw in ('record', 'struct') or kw in MESSAGE_KINDS:
                    m = re.match(r'^(\w+)\s+(\w+)\s*(?::\s*(\w+))?\s*(?:with\s+(.*))?$', stripped)
                    if not m:
                        raise SchemaError(where + ': bad class line')
                    base = m.group(3)
                    if not base and kw in MESSAGE_KINDS:
                        base = DEFAULT_BASE[kw]
                    cur = Cls(kw, m.group(2), base, header, where)
                    cur.comments = pending_comments
                    if m.group(4):
                        for mx in [x.strip() for x in m.group(4).split(',') if x.strip()]:
                            if mx not in mixins:
                                raise SchemaError(where + ': unknown mixin ' + mx)
                            cur.fields += mixins[mx].fields
                    classes.append(cur)
                else:
                    raise SchemaError(where + ': unknown keyword ' + kw)
                pending_comments = []
                continue
            if cur is None:
                raise SchemaError(where + ': field outside a class')
            if pending_comments:
                comment = ' '.join(pending_comments + ([comment] if comment else []))
                pending_comments = []
            if words[0] == 'cpp':
                cur.cpp.append(stripped[4:])
                continue
            if cur.kind == 'enum':
                m = re.match(r'^(\w+)\s*(?:=\s*(-?\w+))?,?$', stripped)
                if not m:
                    raise SchemaError(where + ': bad enum value')
                cur.values.append((m.group(1), m.group(2), comment))
                continue
            opts = {}
            if ' : ' in stripped:
                stripped, optstr = stripped.split(' : ', 1)
                for o in optstr.split():
                    k, _, v = o.partition('=')
                    opts.setdefault(k, []).extend([x for x in v.split(',') if x])
            m = re.match(r'^(\S+)\s+(\w+)\s*(?:=\s*("(?:[^"\\]|\\.)*"|[^\s]+))?\s*(secret)?$', stripped)
            if not m:
                raise SchemaError(where + ': bad field line: ' + stripped)
            t = m.group(1)
            cpp_type(t)
            cur.fields.append(Field(t, m.group(2), m.group(3), bool(m.group(4)), opts, comment, where))
    return header, classes


def cmt(text, indent=''):
    return ''.join('%s// %s\n' % (indent, l) for l in text.split('\n') if l) if text else ''


def accessor_lines(c, f, member):
    """Accessors of one field: [(decl, impl or None)]. Accessors that only pass a scalar or a
    text along stay inline; those that copy or search containers are defined once, in the
    family's source, so that no user of the header instantiates the container code again."""
    out = []
    ct = cpp_type(f.type)
    scalar = is_scalar(f.type)
    text = f.type in ('string', 'bytes')
    gets = list(f.opts.get('get', []))
    sets = list(f.opts.get('set', []))
    if c.kind == 'record':
        gets = ['get_' + f.name] + [g for g in gets if g != 'get_' + f.name]
        sets = ['set_' + f.name] + [s for s in sets if s != 'set_' + f.name]

    def inline(sig, body):
        out.append(('%s { %s }' % (sig, body), None))

    def outline(ret, name, params, const, body):
        q = ' const' if const else ''
        decl = '%s %s(%s)%s;' % (ret, name, ', '.join(params), q)
        impl = '%s %s::%s(%s)%s\n{\n    %s\n}\n\n' % (ret, c.name, name, ', '.join(params), q, body)
        out.append((decl, impl))

    for g in gets:
        if scalar:
            inline('%s %s() const' % (ct, g), 'return %s;' % member)
        else:
            inline('const %s &%s() const' % (ct, g), 'return %s;' % member)
            if text:
                inline('void %s(%s &out) const' % (g, ct), 'out = %s;' % member)
            else:
                outline('void', g, ['%s &out' % ct], True, 'out = %s;' % member)
    for s_ in sets:
        if scalar:
            inline('void %s(%s v)' % (s_, ct), '%s = v;' % member)
        elif text:
            inline('void %s(const %s &v)' % (s_, ct), '%s = v;' % member)
        else:
            outline('void', s_, ['const %s &v' % ct], False, '%s = v;' % member)
    for r in f.opts.get('ref', []):
        inline('%s &%s()' % (ct, r), 'return %s;' % member)
    head, args = split_type(f.type)
    for a in f.opts.get('add', []):
        if head != 'vector':
            raise SchemaError(f.line + ': add= needs a vector')
        et = cpp_type(args[0])
        param = ('%s v' % et) if is_scalar(args[0]) else ('const %s &v' % et)
        outline('void', a, [param], False, '%s.push_back(v);' % member)
    if head == 'map':
        kt, vt = cpp_type(args[0]), cpp_type(args[1])
        kparam = '%s k' % kt if is_scalar(args[0]) else 'const %s &k' % kt
        absent = f.opts.get('absent', [None])[0]
        vparam = '%s v' % vt if is_scalar(args[1]) else 'const %s &v' % vt
        for g in f.opts.get('keyget', []):
            dflt = absent if absent is not None else '%s()' % vt
            outline(vt, g, [kparam], True,
                    'const auto it = %s.find(k);\n    return it == %s.end() ? %s(%s) : it->second;'
                    % (member, member, vt, dflt))
            outline('bool', g, [kparam, '%s &out' % vt], True,
                    'const auto it = %s.find(k);\n    if (it == %s.end()) {\n        out = %s(%s);\n        return false;\n    }\n    out = it->second;\n    return true;'
                    % (member, member, vt, dflt if absent is not None else ''))
        for s_ in f.opts.get('keyset', []):
            outline('void', s_, [kparam, vparam], False, '%s[k] = v;' % member)
        vhead, vargs = split_type(args[1])
        for a in f.opts.get('keyadd', []):
            if vhead != 'vector':
                outline('void', a, [kparam, vparam], False, '%s[k] = v;' % member)
                continue
            et = cpp_type(vargs[0])
            outline('void', a, [kparam, vparam], False,
                    'auto &l = %s[k];\n    l.insert(l.end(), v.begin(), v.end());' % member)
            eparam = '%s e' % et if is_scalar(vargs[0]) else 'const %s &e' % et
            outline('void', a, [kparam, eparam], False, '%s[k].push_back(e);' % member)
    return out


def storage(c, f):
    return ('m_' + f.name) if c.kind == 'record' else f.name


def key_args(f):
    """Key text and its length in bytes, as the runtime's field functions take them."""
    return '"%s", %d' % (f.name, len(f.name.encode('utf-8')))


def write_call(c, f):
    mem = storage(c, f)
    if f.type == 'bytes':
        return 'parlexWriteBytes(w, %s, %s);' % (key_args(f), mem)
    if f.secret:
        return 'parlexWriteSecret(w, %s, %s);' % (key_args(f), mem)
    return 'parlexWriteField(w, %s, %s);' % (key_args(f), mem)


def read_call(c, f):
    mem = storage(c, f)
    if f.type == 'bytes':
        return 'parlexReadBytes(in, %s, %s, r)' % (key_args(f), mem)
    return 'parlexReadField(in, %s, %s, r)' % (key_args(f), mem)


def emit_class_decl(c):
    o = []
    o.append(cmt('\n'.join(c.comments)))
    if c.kind == 'typedef':
        o.append('using %s = %s;\n' % (c.name, cpp_type(c.target)))
        return ''.join(o)
    if c.kind == 'enum':
        o.append('enum %s\n{\n' % c.name)
        for n, v, com in c.values:
            o.append('    %s%s,%s\n' % (n, (' = ' + v) if v else '', ('  // ' + com) if com else ''))
        o.append('};\n')
        return ''.join(o)
    msg = c.kind in MESSAGE_KINDS
    o.append('class %s%s\n{\npublic:\n' % (c.name, (' : public ' + c.base) if c.base else ''))
    o.append('    static constexpr const char *kClassName = "%s";\n\n' % c.name)
    if msg:
        o.append('    std::string getClassName() const override { return kClassName; }\n')
        o.append('    const char *className() const override { return kClassName; }\n')
        o.append('    std::unique_ptr<ParlexMessage> clone() const override;\n')
        o.append('    bool equals(const ParlexMessage &other) const override;\n')
        o.append('    bool operator==(const %s &o) const { return fieldsEqual(o); }\n' % c.name)
        o.append('    bool operator!=(const %s &o) const { return !fieldsEqual(o); }\n' % c.name)
        o.append('    void writeFields(ParlexJsonWriter &w) const override;\n')
        o.append('    bool readFields(ParlexJsonObject &in, ParlexJsonReader &r) override;\n')
    else:
        o.append('    std::string getClassName() const { return kClassName; }\n')
        o.append('    bool IsType(const std::string &n) const { return n == kClassName; }\n')
        o.append('    void toString(std::string &out) const;\n')
        o.append('    std::string toString() const;\n')
        o.append('    QJsonObject toJson() const;\n')
        o.append('    bool parse(const QJsonObject &j, QString *error = nullptr, const ParlexParseLimits &l = ParlexParseLimits());\n')
        o.append('    bool parse(const QByteArray &j, QString *error = nullptr, const ParlexParseLimits &l = ParlexParseLimits());\n')
        o.append('    void writeJson(ParlexJsonWriter &w) const;\n')
        o.append('    bool readJson(ParlexJsonObject &in, ParlexJsonReader &r);\n')
        o.append('    bool operator==(const %s &o) const;\n' % c.name)
        o.append('    bool operator!=(const %s &o) const { return !(*this == o); }\n' % c.name)
    acc = []
    for f in c.fields:
        lines = accessor_lines(c, f, storage(c, f))
        if lines:
            acc.append(cmt(f.comment, '    ') if c.kind == 'record' else '')
            acc += ['    ' + d + '\n' for d, _ in lines]
    if acc:
        o.append('\n')
        o += acc
    for l in c.cpp:
        o.append('    ' + l + '\n')
    if c.kind == 'record':
        o.append('\nprivate:\n')
    elif c.fields:
        o.append('\n')
    for f in c.fields:
        if c.kind != 'record':
            o.append(cmt(f.comment, '    '))
        o.append('    %s %s%s;\n' % (cpp_type(f.type), storage(c, f), f.init()))
    if msg:
        o.append('\nprotected:\n')
        o.append('    bool fieldsEqual(const %s &o) const;\n' % c.name)
        o.append('    bool assignFrom(const ParlexMessage &other) override;\n')
        o.append('    bool moveFrom(ParlexMessage &other) override;\n')
    o.append('};\n')
    return ''.join(o)


def emit_class_impl(c):
    if c.kind in ('typedef', 'enum'):
        return ''
    o = []
    n = c.name
    msg = c.kind in MESSAGE_KINDS
    for f in c.fields:
        o += [impl for _, impl in accessor_lines(c, f, storage(c, f)) if impl]
    if msg:
        o.append('std::unique_ptr<ParlexMessage> %s::clone() const\n{\n    return std::unique_ptr<ParlexMessage>(new %s(*this));\n}\n\n' % (n, n))
        o.append('bool %s::equals(const ParlexMessage &other) const\n{\n' % n)
        o.append('    return other.IsType(kClassName) && fieldsEqual(static_cast<const %s &>(other));\n}\n\n' % n)
        o.append('bool %s::assignFrom(const ParlexMessage &other)\n{\n' % n)
        o.append('    if (!other.IsType(kClassName))\n        return false;\n')
        o.append('    *this = static_cast<const %s &>(other);\n    return true;\n}\n\n' % n)
        o.append('bool %s::moveFrom(ParlexMessage &other)\n{\n' % n)
        o.append('    if (!other.IsType(kClassName))\n        return false;\n')
        o.append('    *this = std::move(static_cast<%s &>(other));\n    return true;\n}\n\n' % n)
        o.append('bool %s::fieldsEqual(const %s &o) const\n{\n' % (n, n))
        conds = ['%s::fieldsEqual(o)' % c.base] + ['%s == o.%s' % (f.name, f.name) for f in c.fields]
        o.append('    return ' + '\n        && '.join(conds) + ';\n}\n\n')
        o.append('void %s::writeFields(ParlexJsonWriter &w) const\n{\n' % n)
        o.append('    %s::writeFields(w);\n' % c.base)
        for f in c.fields:
            o.append('    ' + write_call(c, f) + '\n')
        o.append('}\n\n')
        o.append('bool %s::readFields(ParlexJsonObject &in, ParlexJsonReader &r)\n{\n' % n)
        conds = ['%s::readFields(in, r)' % c.base] + [read_call(c, f) for f in c.fields]
        o.append('    return ' + '\n        && '.join(conds) + ';\n}\n\n')
    else:
        o.append('void %s::toString(std::string &out) const\n{\n    out = parlexRecordText(*this);\n}\n\n' % n)
        o.append('std::string %s::toString() const\n{\n    return parlexRecordText(*this);\n}\n\n' % n)
        o.append('QJsonObject %s::toJson() const\n{\n    return parlexRecordToJson(*this, false);\n}\n\n' % n)
        o.append('bool %s::parse(const QJsonObject &j, QString *error, const ParlexParseLimits &l)\n{\n    return parlexRecordParse(*this, j, error, l);\n}\n\n' % n)
        o.append('bool %s::parse(const QByteArray &j, QString *error, const ParlexParseLimits &l)\n{\n    return parlexRecordParseText(*this, j, error, l);\n}\n\n' % n)
        o.append('bool %s::operator==(const %s &%s) const\n{\n' % (n, n, 'o' if (c.fields or c.base) else ''))
        conds = (['%s::operator==(o)' % c.base] if c.base else []) + \
            ['%s == o.%s' % (storage(c, f), storage(c, f)) for f in c.fields]
        o.append('    return ' + ('\n        && '.join(conds) if conds else 'true') + ';\n}\n\n')
        wparams = 'ParlexJsonWriter &w' if (c.fields or c.base) else 'ParlexJsonWriter &'
        o.append('void %s::writeJson(%s) const\n{\n' % (n, wparams))
        if c.base:
            o.append('    %s::writeJson(w);\n' % c.base)
        for f in c.fields:
            o.append('    ' + write_call(c, f) + '\n')
        o.append('}\n\n')
        rparams = 'ParlexJsonObject &in, ParlexJsonReader &r' if (c.fields or c.base) else 'ParlexJsonObject &, ParlexJsonReader &'
        o.append('bool %s::readJson(%s)\n{\n' % (n, rparams))
        conds = (['%s::readJson(in, r)' % c.base] if c.base else []) + [read_call(c, f) for f in c.fields]
        o.append('    return ' + ('\n        && '.join(conds) if conds else 'true') + ';\n}\n\n')
    return ''.join(o)


def header_name(family):
    return 'Parlex%s' % family


def generate(families):
    """families: list of (family, [Cls]) -> {filename: text}"""
    owner = {'ParlexMessage': None}
    allcls = {}
    for fam, classes in families:
        for c in classes:
            if c.name in owner:
                raise SchemaError('%s: %s declared twice' % (c.line, c.name))
            owner[c.name] = fam
            allcls[c.name] = c
    files = {}
    banner = '// Generated by platform/parlex/tools/parlexgen.py from schema/%s.plx. Do not edit.\n'
    fam_deps = {}
    for fam, classes in families:
        deps = set()
        local = set()
        for c in classes:
            refs = []
            if c.base:
                refs.append(c.base)
            if c.target:
                refs += class_refs(c.target)
            for f in c.fields:
                refs += class_refs(f.type)
            for r in refs:
                if r not in owner:
                    raise SchemaError('%s: unknown class %s' % (c.line, r))
                if owner[r] is None:
                    continue
                if owner[r] == fam:
                    if r not in local and r != c.name:
                        raise SchemaError('%s: %s used before it is declared' % (c.line, r))
                else:
                    deps.add(owner[r])
            local.add(c.name)
        fam_deps[fam] = deps
    # cycle check
    def visit(f, stack):
        if f in stack:
            raise SchemaError('include cycle: ' + ' -> '.join(stack + [f]))
        for d in fam_deps[f]:
            visit(d, stack + [f])
    for fam in fam_deps:
        visit(fam, [])

    for fam, classes in families:
        src_name = fam.lower()
        h = [banner % src_name, '#pragma once\n\n']
        if fam_deps[fam]:
            for d in sorted(fam_deps[fam]):
                h.append('#include "%s%s.h"\n' % (GEN, header_name(d)))
        else:
            h.append('#include "%sParlexMessage.h"\n' % RUNTIME)
        h.append('\n#include <QMetaType>\n\n#include <array>\n#include <cstdint>\n#include <map>\n#include <memory>\n#include <string>\n#include <utility>\n#include <vector>\n\n')
        for c in classes:
            h.append(emit_class_decl(c))
            h.append('\n')
        h.append('// Registers the classes above with ParlexFactory and their Qt meta-types (by class\n'
                 '// name, which is all queued connections need; QVariant and qMetaTypeId need the\n'
                 '// declarations of %sMeta.h).\n' % header_name(fam))
        h.append('void parlexRegisterFamily%s();\n' % fam)
        h.append('void parlexRegisterMetaTypes%s();\n' % fam)
        files[header_name(fam) + '.h'] = ''.join(h)

        # The meta-type declarations cost every includer a template instantiation per class:
        # only code that puts these classes into a QVariant includes them.
        m = [banner % src_name, '#pragma once\n\n#include "%s%s.h"\n\n#include <QMetaType>\n\n'
             % (GEN, header_name(fam))]
        for c in classes:
            if c.kind in ('record', 'struct') or c.kind in MESSAGE_KINDS:
                m.append('Q_DECLARE_METATYPE(%s)\n' % c.name)
        files[header_name(fam) + 'Meta.h'] = ''.join(m)

        s = [banner % src_name, '#include "%s%sMeta.h"\n\n#include "%sParlexFactory.h"\n#include "%sParlexStream.h"\n\n' % (GEN, header_name(fam), RUNTIME, RUNTIME)]
        for c in classes:
            s.append(emit_class_impl(c))
        s.append('void parlexRegisterFamily%s()\n{\n' % fam)
        for c in classes:
            if c.kind in ('typedef', 'enum'):
                continue
            fields = ', '.join('{"%s", "%s"}' % (f.name, f.type) for f in c.fields)
            if c.kind in MESSAGE_KINDS:
                s.append('    ParlexFactory::addMessage("%s", "%s", ParlexClassKind::%s, &parlexCreateMessage<%s>, {%s});\n'
                         % (c.name, c.base or '', KIND_ENUM[c.kind], c.name, fields))
            else:
                s.append('    ParlexFactory::addRecord("%s", "%s", ParlexClassKind::%s, &parlexRecordOps<%s>, {%s});\n'
                         % (c.name, c.base or '', KIND_ENUM[c.kind], c.name, fields))
        s.append('}\n\n')
        s.append('void parlexRegisterMetaTypes%s()\n{\n' % fam)
        for c in classes:
            if c.kind in ('record', 'struct', 'typedef') or c.kind in MESSAGE_KINDS:
                s.append('    qRegisterMetaType<%s>("%s");\n' % (c.name, c.name))
        s.append('}\n')
        files[header_name(fam) + '.cpp'] = ''.join(s)

    reg = ['// Generated by platform/parlex/tools/parlexgen.py. Do not edit.\n']
    for fam, _ in families:
        reg.append('#include "%s%s.h"\n' % (GEN, header_name(fam)))
    reg.append('#include "%sParlexAll.h"\n\nvoid' % GEN + ' parlexRegisterAllFamilies()\n{\n')
    for fam, _ in families:
        reg.append('    parlexRegisterFamily%s();\n' % fam)
    reg.append('}\n\nvoid parlexRegisterMetaTypes()\n{\n')
    for fam, _ in families:
        reg.append('    parlexRegisterMetaTypes%s();\n' % fam)
    reg.append('}\n')
    files['ParlexRegistry.cpp'] = ''.join(reg)

    allh = ['// Generated by platform/parlex/tools/parlexgen.py. Do not edit.\n',
            '// Every family at once; pages should include only the families they use.\n#pragma once\n\n']
    for fam, _ in families:
        allh.append('#include "%s%s.h"\n' % (GEN, header_name(fam)))
    allh.append('\n// Registers every record, typedef and message as a Qt meta-type under its class name.\n')
    allh.append('void parlexRegisterMetaTypes();\n')
    files['ParlexAll.h'] = ''.join(allh)

    allm = ['// Generated by platform/parlex/tools/parlexgen.py. Do not edit.\n',
            '// The Qt meta-type declarations of every family (QVariant, qMetaTypeId).\n#pragma once\n\n']
    for fam, _ in families:
        allm.append('#include "%s%sMeta.h"\n' % (GEN, header_name(fam)))
    allm.append('#include "%sParlexAll.h"\n' % GEN)
    files['ParlexAllMeta.h'] = ''.join(allm)
    return files


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--check', action='store_true')
    args = ap.parse_args()
    families = []
    order = []
    mixins = {}
    names = sorted(n for n in os.listdir(SCHEMA) if n.endswith('.plx'))
    # core first, then the others in name order
    names.sort(key=lambda n: (n != 'core.plx', n))
    for n in names:
        base = n[:-4]
        fam = ''.join(p.capitalize() for p in base.split('_'))
        header, classes = parse_schema(os.path.join(SCHEMA, n), fam, mixins)
        families.append((header, classes))
        order.append(header)
    try:
        files = generate(families)
    except SchemaError as e:
        print('parlexgen: ' + str(e), file=sys.stderr)
        return 1
    stale = []
    for name, text in sorted(files.items()):
        path = os.path.join(OUT, name)
        old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
        if old != text:
            stale.append(name)
            if not args.check:
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
    if args.check and stale:
        print('parlexgen: out of date: ' + ', '.join(stale), file=sys.stderr)
        return 1
    if not args.check:
        print('parlexgen: %d files, %d written' % (len(files), len(stale)))
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main())
    except SchemaError as e:
        print('parlexgen: ' + str(e), file=sys.stderr)
        sys.exit(1)
