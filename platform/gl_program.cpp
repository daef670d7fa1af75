#include "platform/gl_program.h"

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/gl_internal.h"

namespace vt {

namespace {
unsigned long compiled_count = 0;
bool compiler_held = false;
}  // namespace

unsigned long programs_compiled() { return compiled_count; }

void release_shader_compiler() {
    if (!compiler_held) return;
    compiler_held = false;
    glReleaseShaderCompiler();
#ifdef __GLIBC__
    // What it held is scattered through the heap: hand those pages back.
    malloc_trim(0);
#endif
}

static std::string shader_log(GLuint s) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::string log(len > 0 ? len : 0, '\0');
    if (len > 0) glGetShaderInfoLog(s, len, nullptr, log.data());
    return log;
}

// Returns 0 on failure, after adding the stage's messages to log. The length is passed explicitly
// because a string_view need not end in a zero byte.
static GLuint compile(GLenum kind, std::string_view text, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* src = text.data();
    GLint len = GLint(text.size());
    glShaderSource(s, 1, &src, &len);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log += (kind == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + shader_log(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

program::program(unsigned name, std::string log, std::string label)
    : name_(name), generation_(gl::context_generation()), log_(std::move(log)), label_(std::move(label)) {
    if (!name_) return;
    GLint n = 0;
    char buf[256];
    glGetProgramiv(name_, GL_ACTIVE_ATTRIBUTES, &n);
    for (GLint i = 0; i < n; ++i) {
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(name_, GLuint(i), sizeof buf, &len, &size, &type, buf);
        input in{std::string(buf, len), glGetAttribLocation(name_, buf), type, size};
        attributes_.push_back(in);
    }
    glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &n);
    for (GLint i = 0; i < n; ++i) {
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name_, GLuint(i), sizeof buf, &len, &size, &type, buf);
        std::string nm(buf, len);
        int loc = glGetUniformLocation(name_, nm.c_str());
        // GL reports an array uniform with an index, such as "offsets[0]". The location is looked
        // up under that full name first, then the suffix is cut so the renderer can match plain
        // "offsets"; size keeps the element count.
        if (auto b = nm.find('['); b != std::string::npos) nm.resize(b);
        uniforms_.push_back(input{nm, loc, type, size});
    }
}

program::~program() {
    // A name from an earlier context may belong to another object in the present one, so only the
    // context that made it may delete it.
    if (name_ && gl::owns(generation_)) glDeleteProgram(name_);
}

program_ptr make_program(std::string_view vertex_text, std::string_view fragment_text, std::string_view label) {
    std::string log;
    ++compiled_count;
    compiler_held = true;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_text, log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_text, log);
    GLuint p = 0;
    if (vs && fs) {
        p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint len = 0;
            glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
            std::string l(len > 0 ? len : 0, '\0');
            if (len > 0) glGetProgramInfoLog(p, len, nullptr, l.data());
            log += "link: " + l;
            glDeleteProgram(p);
            p = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!p) std::fprintf(stderr, "program %.*s failed:\n%s\n", int(label.size()), label.data(), log.c_str());
    return std::make_shared<program>(p, log, std::string(label));
}

}  // namespace vt
