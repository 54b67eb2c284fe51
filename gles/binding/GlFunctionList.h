#pragma once
// The OpenGL ES entry points the binding calls, as X-macro lists: one list generates the function table, the
// loader and (in the tests) the recorder, so no entry can be missed in one of them.
//
// Core entries are exported by libGLESv1_CM; X(Name) stands for gl##Name.
// OES entries are not exported: X(Name, PFN type, extension) are fetched with eglGetProcAddress and kept only
// when the driver's extension string names the extension, since eglGetProcAddress answers for any name.
#include <GLES/gl.h>
#include <GLES/glext.h>

// One entry a line; the formatter would fold the list into a staircase.
// clang-format off
#define GLES_CORE_FUNCTIONS(X)                                                                                         \
    X(ActiveTexture)                                                                                                   \
    X(AlphaFunc)                                                                                                       \
    X(AlphaFuncx)                                                                                                      \
    X(BindBuffer)                                                                                                      \
    X(BindTexture)                                                                                                     \
    X(BlendFunc)                                                                                                       \
    X(BufferData)                                                                                                      \
    X(BufferSubData)                                                                                                   \
    X(Clear)                                                                                                           \
    X(ClearColor)                                                                                                      \
    X(ClearColorx)                                                                                                     \
    X(ClearDepthf)                                                                                                     \
    X(ClearDepthx)                                                                                                     \
    X(ClearStencil)                                                                                                    \
    X(ClientActiveTexture)                                                                                             \
    X(ClipPlanef)                                                                                                      \
    X(ClipPlanex)                                                                                                      \
    X(Color4f)                                                                                                         \
    X(Color4ub)                                                                                                        \
    X(Color4x)                                                                                                         \
    X(ColorMask)                                                                                                       \
    X(ColorPointer)                                                                                                    \
    X(CompressedTexImage2D)                                                                                            \
    X(CompressedTexSubImage2D)                                                                                         \
    X(CopyTexImage2D)                                                                                                  \
    X(CopyTexSubImage2D)                                                                                               \
    X(CullFace)                                                                                                        \
    X(DeleteBuffers)                                                                                                   \
    X(DeleteTextures)                                                                                                  \
    X(DepthFunc)                                                                                                       \
    X(DepthMask)                                                                                                       \
    X(DepthRangef)                                                                                                     \
    X(DepthRangex)                                                                                                     \
    X(Disable)                                                                                                         \
    X(DisableClientState)                                                                                              \
    X(DrawArrays)                                                                                                      \
    X(DrawElements)                                                                                                    \
    X(Enable)                                                                                                          \
    X(EnableClientState)                                                                                               \
    X(Finish)                                                                                                          \
    X(Flush)                                                                                                           \
    X(Fogf)                                                                                                            \
    X(Fogfv)                                                                                                           \
    X(Fogx)                                                                                                            \
    X(Fogxv)                                                                                                           \
    X(FrontFace)                                                                                                       \
    X(Frustumf)                                                                                                        \
    X(Frustumx)                                                                                                        \
    X(GenBuffers)                                                                                                      \
    X(GenTextures)                                                                                                     \
    X(GetBooleanv)                                                                                                     \
    X(GetBufferParameteriv)                                                                                            \
    X(GetClipPlanef)                                                                                                   \
    X(GetClipPlanex)                                                                                                   \
    X(GetError)                                                                                                        \
    X(GetFixedv)                                                                                                       \
    X(GetFloatv)                                                                                                       \
    X(GetIntegerv)                                                                                                     \
    X(GetLightfv)                                                                                                      \
    X(GetLightxv)                                                                                                      \
    X(GetMaterialfv)                                                                                                   \
    X(GetMaterialxv)                                                                                                   \
    X(GetPointerv)                                                                                                     \
    X(GetTexEnvfv)                                                                                                     \
    X(GetTexEnviv)                                                                                                     \
    X(GetTexEnvxv)                                                                                                     \
    X(GetTexParameterfv)                                                                                               \
    X(GetTexParameteriv)                                                                                               \
    X(GetTexParameterxv)                                                                                               \
    X(Hint)                                                                                                            \
    X(IsBuffer)                                                                                                        \
    X(IsEnabled)                                                                                                       \
    X(IsTexture)                                                                                                       \
    X(LightModelf)                                                                                                     \
    X(LightModelfv)                                                                                                    \
    X(LightModelx)                                                                                                     \
    X(LightModelxv)                                                                                                    \
    X(Lightf)                                                                                                          \
    X(Lightfv)                                                                                                         \
    X(Lightx)                                                                                                          \
    X(Lightxv)                                                                                                         \
    X(LineWidth)                                                                                                       \
    X(LineWidthx)                                                                                                      \
    X(LoadIdentity)                                                                                                    \
    X(LoadMatrixf)                                                                                                     \
    X(LoadMatrixx)                                                                                                     \
    X(LogicOp)                                                                                                         \
    X(Materialf)                                                                                                       \
    X(Materialfv)                                                                                                      \
    X(Materialx)                                                                                                       \
    X(Materialxv)                                                                                                      \
    X(MatrixMode)                                                                                                      \
    X(MultMatrixf)                                                                                                     \
    X(MultMatrixx)                                                                                                     \
    X(MultiTexCoord4f)                                                                                                 \
    X(MultiTexCoord4x)                                                                                                 \
    X(Normal3f)                                                                                                        \
    X(Normal3x)                                                                                                        \
    X(NormalPointer)                                                                                                   \
    X(Orthof)                                                                                                          \
    X(Orthox)                                                                                                          \
    X(PixelStorei)                                                                                                     \
    X(PointParameterf)                                                                                                 \
    X(PointParameterfv)                                                                                                \
    X(PointParameterx)                                                                                                 \
    X(PointParameterxv)                                                                                                \
    X(PointSize)                                                                                                       \
    X(PointSizePointerOES)                                                                                             \
    X(PointSizex)                                                                                                      \
    X(PolygonOffset)                                                                                                   \
    X(PolygonOffsetx)                                                                                                  \
    X(PopMatrix)                                                                                                       \
    X(PushMatrix)                                                                                                      \
    X(ReadPixels)                                                                                                      \
    X(Rotatef)                                                                                                         \
    X(Rotatex)                                                                                                         \
    X(SampleCoverage)                                                                                                  \
    X(SampleCoveragex)                                                                                                 \
    X(Scalef)                                                                                                          \
    X(Scalex)                                                                                                          \
    X(Scissor)                                                                                                         \
    X(ShadeModel)                                                                                                      \
    X(StencilFunc)                                                                                                     \
    X(StencilMask)                                                                                                     \
    X(StencilOp)                                                                                                       \
    X(TexCoordPointer)                                                                                                 \
    X(TexEnvf)                                                                                                         \
    X(TexEnvfv)                                                                                                        \
    X(TexEnvi)                                                                                                         \
    X(TexEnviv)                                                                                                        \
    X(TexEnvx)                                                                                                         \
    X(TexEnvxv)                                                                                                        \
    X(TexImage2D)                                                                                                      \
    X(TexParameterf)                                                                                                   \
    X(TexParameterfv)                                                                                                  \
    X(TexParameteri)                                                                                                   \
    X(TexParameteriv)                                                                                                  \
    X(TexParameterx)                                                                                                   \
    X(TexParameterxv)                                                                                                  \
    X(TexSubImage2D)                                                                                                   \
    X(Translatef)                                                                                                      \
    X(Translatex)                                                                                                      \
    X(VertexPointer)                                                                                                   \
    X(Viewport)
// clang-format on

#define GLES_OES_FUNCTIONS(X)                                                                                          \
    X(CurrentPaletteMatrixOES, PFNGLCURRENTPALETTEMATRIXOESPROC, "GL_OES_matrix_palette")                              \
    X(LoadPaletteFromModelViewMatrixOES, PFNGLLOADPALETTEFROMMODELVIEWMATRIXOESPROC, "GL_OES_matrix_palette")          \
    X(MatrixIndexPointerOES, PFNGLMATRIXINDEXPOINTEROESPROC, "GL_OES_matrix_palette")                                  \
    X(WeightPointerOES, PFNGLWEIGHTPOINTEROESPROC, "GL_OES_matrix_palette")                                            \
    X(DrawTexfOES, PFNGLDRAWTEXFOESPROC, "GL_OES_draw_texture")                                                        \
    X(DrawTexfvOES, PFNGLDRAWTEXFVOESPROC, "GL_OES_draw_texture")                                                      \
    X(DrawTexiOES, PFNGLDRAWTEXIOESPROC, "GL_OES_draw_texture")                                                        \
    X(DrawTexivOES, PFNGLDRAWTEXIVOESPROC, "GL_OES_draw_texture")                                                      \
    X(DrawTexsOES, PFNGLDRAWTEXSOESPROC, "GL_OES_draw_texture")                                                        \
    X(DrawTexsvOES, PFNGLDRAWTEXSVOESPROC, "GL_OES_draw_texture")                                                      \
    X(DrawTexxOES, PFNGLDRAWTEXXOESPROC, "GL_OES_draw_texture")                                                        \
    X(DrawTexxvOES, PFNGLDRAWTEXXVOESPROC, "GL_OES_draw_texture")                                                      \
    X(BindFramebufferOES, PFNGLBINDFRAMEBUFFEROESPROC, "GL_OES_framebuffer_object")                                    \
    X(BindRenderbufferOES, PFNGLBINDRENDERBUFFEROESPROC, "GL_OES_framebuffer_object")                                  \
    X(CheckFramebufferStatusOES, PFNGLCHECKFRAMEBUFFERSTATUSOESPROC, "GL_OES_framebuffer_object")                      \
    X(DeleteFramebuffersOES, PFNGLDELETEFRAMEBUFFERSOESPROC, "GL_OES_framebuffer_object")                              \
    X(DeleteRenderbuffersOES, PFNGLDELETERENDERBUFFERSOESPROC, "GL_OES_framebuffer_object")                            \
    X(FramebufferRenderbufferOES, PFNGLFRAMEBUFFERRENDERBUFFEROESPROC, "GL_OES_framebuffer_object")                    \
    X(FramebufferTexture2DOES, PFNGLFRAMEBUFFERTEXTURE2DOESPROC, "GL_OES_framebuffer_object")                          \
    X(GenFramebuffersOES, PFNGLGENFRAMEBUFFERSOESPROC, "GL_OES_framebuffer_object")                                    \
    X(GenRenderbuffersOES, PFNGLGENRENDERBUFFERSOESPROC, "GL_OES_framebuffer_object")                                  \
    X(GenerateMipmapOES, PFNGLGENERATEMIPMAPOESPROC, "GL_OES_framebuffer_object")                                      \
    X(GetFramebufferAttachmentParameterivOES, PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVOESPROC,                         \
        "GL_OES_framebuffer_object")                                                                                   \
    X(GetRenderbufferParameterivOES, PFNGLGETRENDERBUFFERPARAMETERIVOESPROC, "GL_OES_framebuffer_object")              \
    X(IsFramebufferOES, PFNGLISFRAMEBUFFEROESPROC, "GL_OES_framebuffer_object")                                        \
    X(IsRenderbufferOES, PFNGLISRENDERBUFFEROESPROC, "GL_OES_framebuffer_object")                                      \
    X(RenderbufferStorageOES, PFNGLRENDERBUFFERSTORAGEOESPROC, "GL_OES_framebuffer_object")
